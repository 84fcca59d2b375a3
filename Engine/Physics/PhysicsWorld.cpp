#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Listeners.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{
    namespace
    {
        bool InMask(int32_t layer, int32_t layerMask)
        {
            return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
        }

        bool Accepts(const Collider& collider, int32_t layerMask, bool includeTriggers)
        {
            return collider.IsActiveAndEnabled() && (includeTriggers || !collider.IsTrigger()) &&
                   InMask(collider.Layer(), layerMask);
        }

        template <class TCollider>
        bool OwnerLess(const Ref<TCollider>& a, const Ref<TCollider>& b)
        {
            return a.Weak().owner_before(b.Weak());
        }

        template <class TPair>
        bool PairLess(const TPair& x, const TPair& y)
        {
            if (OwnerLess(x.A, y.A)) return true;
            if (OwnerLess(y.A, x.A)) return false;
            return OwnerLess(x.B, y.B);
        }

        // Both colliders still exist, enabled on active objects.
        template <class TCollider>
        bool Stands(const Ref<TCollider>& a, const Ref<TCollider>& b)
        {
            TCollider* x = a.Get();
            TCollider* y = b.Get();
            return x && y && x->IsActiveAndEnabled() && y->IsActiveAndEnabled();
        }

        template <class TBody, class TCollider>
        bool HasBody(const TCollider& collider)
        {
            return collider.GetGameObject().template GetComponentInParent<TBody>() != nullptr;
        }

        template <class TCollider>
        void AddRegistration(std::vector<Ref<TCollider>>& registered, TCollider& collider)
        {
            for (const Ref<TCollider>& ref : registered)
                if (ref.Get() == &collider) return;
            registered.emplace_back(&collider);
        }

        // Forgetting its pairs means touching again after re-enabling is a new enter.
        template <class TContacts, class TCollider>
        void ForgetPairs(TContacts& contacts, TCollider& collider)
        {
            std::erase_if(contacts.Touching, [&](const auto& pair) {
                return pair.A.IsNull() || pair.B.IsNull() || pair.A.Get() == &collider || pair.B.Get() == &collider;
            });
        }

        template <class TContacts, class TCollider>
        void RemoveRegistration(TContacts& contacts, TCollider& collider)
        {
            std::erase_if(contacts.Registered, [&](const Ref<TCollider>& ref) { return ref.IsNull() || ref.Get() == &collider; });
            ForgetPairs(contacts, collider);
        }

        // From the pairs touching now, in registration order: finds those that did not touch at the
        // previous step, and makes the pairs touching now the ones remembered.
        template <class TContacts>
        void RememberTouching(TContacts& contacts)
        {
            contacts.Entered.clear();
            using Pair = typename std::decay_t<decltype(contacts.Current)>::value_type;
            for (Pair& pair : contacts.Current)
            {
                Pair key = pair;
                if (OwnerLess(key.B, key.A)) std::swap(key.A, key.B);
                // Callbacks run in registration order, so the entered pair keeps the earlier collider first.
                if (!std::binary_search(contacts.Touching.begin(), contacts.Touching.end(), key, PairLess<Pair>))
                    contacts.Entered.push_back(pair);
                pair = std::move(key);
            }
            std::sort(contacts.Current.begin(), contacts.Current.end(), PairLess<Pair>);
            contacts.Touching.swap(contacts.Current);
        }

        // Finds the pairs that touch now and did not at the previous step, in registration order,
        // and makes the pairs touching now the ones remembered.
        template <class TContacts, class TShape>
        void FindEntered(TContacts& contacts, std::vector<TShape>& shapes)
        {
            std::erase_if(contacts.Registered, [](const auto& ref) { return ref.IsNull(); });
            contacts.Live.clear();
            shapes.clear();
            for (const auto& ref : contacts.Registered)
            {
                auto* collider = ref.Get();
                if (!collider->IsActiveAndEnabled()) continue;
                contacts.Live.push_back(collider);
                shapes.push_back(collider->WorldShape());
            }

            contacts.Current.clear();
            const size_t count = contacts.Live.size();
            for (size_t i = 0; i < count; ++i)
                for (size_t j = i + 1; j < count; ++j)
                {
                    if (&contacts.Live[i]->GetGameObject() == &contacts.Live[j]->GetGameObject()) continue;
                    if (Geometry::Overlaps(shapes[i], shapes[j]))
                        contacts.Current.push_back({contacts.Live[i], contacts.Live[j]});
                }

            RememberTouching(contacts);
        }

        // Calls `call(listener, other)` on each enabled TListener of self's object, over the
        // components it had when the call began. Answers false as soon as the pair no longer stands,
        // so nothing is told about a collider a callback disabled or destroyed.
        template <class TListener, class TCollider, class F>
        bool Notify(const Ref<TCollider>& self, const Ref<TCollider>& other, const char* hook, F&& call)
        {
            const size_t count = self.Get()->GetGameObject().Components().size();
            for (size_t i = 0; i < count; ++i)
            {
                const auto& components = self.Get()->GetGameObject().Components();
                if (i >= components.size()) break;
                std::shared_ptr<Component> component = components[i];
                auto* listener = dynamic_cast<TListener*>(component.get());
                if (!listener || !component->IsActiveAndEnabled()) continue;
                try
                {
                    call(*listener, *other.Get());
                }
                catch (const std::exception& error)
                {
                    Log::Error(std::string(hook) + " on '" + component->GetGameObject().Name() + "' failed: " + error.what());
                }
                catch (...)
                {
                    Log::Error(std::string(hook) + " on '" + component->GetGameObject().Name() + "' failed");
                }
                if (!Stands(self, other)) return false;
            }
            return true;
        }
    }

    PhysicsWorld::PhysicsWorld(Scene& scene) { scene.AddSystem(this); }

    PhysicsWorld& PhysicsWorld::For(Scene& scene) { return scene.Service<PhysicsWorld>(); }

    PhysicsWorld::~PhysicsWorld() = default;

    void PhysicsWorld::Register(Collider& collider)
    {
        AddRegistration(m_Contacts.Registered, collider);
        if (m_Bodies.size() == m_Contacts.Registered.size()) return;
        Body body;
        body.Raw = &collider;
        m_Bodies.push_back(body);
        m_FreshAt = 0;
    }

    void PhysicsWorld::Unregister(Collider& collider)
    {
        RemoveBodies([&](const Ref<Collider>& ref, const Body& body) { return ref.IsNull() || body.Raw == &collider; });
        ForgetPairs(m_Contacts, collider);
    }

    template <class F>
    void PhysicsWorld::RemoveBodies(F&& drop)
    {
        std::vector<Ref<Collider>>& registered = m_Contacts.Registered;
        size_t kept = 0;
        for (size_t i = 0; i < registered.size(); ++i)
        {
            if (drop(registered[i], m_Bodies[i])) continue;
            if (kept != i)
            {
                registered[kept] = std::move(registered[i]);
                m_Bodies[kept] = m_Bodies[i];
            }
            ++kept;
        }
        registered.resize(kept);
        m_Bodies.resize(kept);
    }

    const PhysicsWorld::Body& PhysicsWorld::Refresh(Body& body)
    {
        const uint64_t stamp = body.Raw->ShapeStamp();
        if (stamp != body.Stamp)
        {
            body.Shape = body.Raw->WorldShape();
            body.Bounds = Geometry::BoundsOf(body.Shape);
            body.Stamp = stamp;
        }
        return body;
    }

    void PhysicsWorld::Register(Collider2D& collider) { AddRegistration(m_Contacts2D.Registered, collider); }
    void PhysicsWorld::Unregister(Collider2D& collider) { RemoveRegistration(m_Contacts2D, collider); }

    int PhysicsWorld::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                            int32_t layerMask, bool includeTriggers) const
    {
        return Overlap(Geometry::Shape::Sphere(glm::dvec3(center), radius), results, layerMask, includeTriggers);
    }

    int PhysicsWorld::OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                             std::span<Collider*> results, int32_t layerMask, bool includeTriggers) const
    {
        return Overlap(Geometry::Shape::Capsule(glm::dvec3(point0), glm::dvec3(point1), radius), results, layerMask,
                       includeTriggers);
    }

    int PhysicsWorld::Overlap(const Geometry::Shape& query, std::span<Collider*> results, int32_t layerMask,
                              bool includeTriggers) const
    {
        const size_t capacity = std::min<size_t>(results.size(), static_cast<size_t>(std::numeric_limits<int>::max()));
        const Geometry::Bounds bounds = Geometry::BoundsOf(query);
        const bool fresh = m_FreshAt == Transform::LastStamp();
        size_t count = 0;
        const size_t registered = m_Contacts.Registered.size();
        size_t i = 0;
        for (; i < registered && count < capacity; ++i)
        {
            if (m_Contacts.Registered[i].IsNull()) continue;
            const Body& body = fresh ? m_Bodies[i] : Refresh(m_Bodies[i]);
            if (Geometry::Apart(bounds, body.Bounds) || !Accepts(*body.Raw, layerMask, includeTriggers)) continue;
            if (Geometry::Overlaps(query, body.Shape)) results[count++] = body.Raw;
        }
        if (i == registered) m_FreshAt = Transform::LastStamp();
        return static_cast<int>(count);
    }

    bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                               int32_t layerMask, bool includeTriggers) const
    {
        hit = RaycastHit{};
        const glm::dvec3 start(origin);
        const glm::dvec3 ray(direction);
        const double length = std::sqrt(glm::dot(ray, ray));
        if (!(length > 0.0) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
        const glm::dvec3 unit = ray / length;

        bool found = false;
        Geometry::RayHit best;
        const bool fresh = m_FreshAt == Transform::LastStamp();
        const size_t registered = m_Contacts.Registered.size();
        for (size_t i = 0; i < registered; ++i)
        {
            if (m_Contacts.Registered[i].IsNull()) continue;
            const Body& body = fresh ? m_Bodies[i] : Refresh(m_Bodies[i]);
            Collider* collider = body.Raw;
            if (!Accepts(*collider, layerMask, includeTriggers)) continue;
            Geometry::RayHit candidate;
            if (!Geometry::Raycast(body.Shape, start, unit, candidate)) continue;
            if (candidate.Distance > static_cast<double>(maxDistance) || (found && candidate.Distance >= best.Distance)) continue;
            best = candidate;
            hit.Collider = collider;
            found = true;
        }
        m_FreshAt = Transform::LastStamp();
        if (!found) return false;
        hit.Point = glm::vec3(start + unit * best.Distance);
        hit.Normal = glm::vec3(best.Normal);
        hit.Distance = static_cast<float>(best.Distance);
        return true;
    }

    void PhysicsWorld::EarlyUpdate()
    {
        Step3D();
        Step2D();
    }

    // As FindEntered, with the pairs found by sort and sweep on the bodies' bounds and put back in
    // the order of the every-pair loop (by the earlier live collider, then the later).
    void PhysicsWorld::FindEntered3D()
    {
        RemoveBodies([](const Ref<Collider>& ref, const Body&) { return ref.IsNull(); });
        Contacts<Collider>& contacts = m_Contacts;
        contacts.Live.clear();
        m_LiveBodies.clear();
        const bool fresh = m_FreshAt == Transform::LastStamp();
        for (size_t i = 0; i < m_Bodies.size(); ++i)
        {
            // Every body, live or not, so that the queries after the step need check none.
            if (!fresh) Refresh(m_Bodies[i]);
            Collider* collider = m_Bodies[i].Raw;
            if (!collider->IsActiveAndEnabled()) continue;
            contacts.Live.push_back(collider);
            m_LiveBodies.push_back(static_cast<uint32_t>(i));
        }
        m_FreshAt = Transform::LastStamp();

        const auto body = [this](uint32_t live) -> const Body& { return m_Bodies[m_LiveBodies[live]]; };
        m_Sweep.resize(m_LiveBodies.size());
        for (uint32_t i = 0; i < m_Sweep.size(); ++i) m_Sweep[i] = i;
        // Bounds are never NaN, so this is a strict order.
        std::sort(m_Sweep.begin(), m_Sweep.end(),
                  [&](uint32_t x, uint32_t y) { return body(x).Bounds.Min.x < body(y).Bounds.Min.x; });
        m_Found.clear();
        for (size_t k = 0; k < m_Sweep.size(); ++k)
        {
            const uint32_t i = m_Sweep[k];
            const Body& first = body(i);
            for (size_t l = k + 1; l < m_Sweep.size(); ++l)
            {
                const uint32_t j = m_Sweep[l];
                const Body& second = body(j);
                if (second.Bounds.Min.x > first.Bounds.Max.x) break;
                if (Geometry::Apart(first.Bounds, second.Bounds)) continue;
                if (&first.Raw->GetGameObject() == &second.Raw->GetGameObject()) continue;
                if (Geometry::Overlaps(i < j ? first.Shape : second.Shape, i < j ? second.Shape : first.Shape))
                    m_Found.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
        std::sort(m_Found.begin(), m_Found.end());

        contacts.Current.clear();
        for (const auto& [i, j] : m_Found) contacts.Current.push_back({contacts.Live[i], contacts.Live[j]});
        RememberTouching(contacts);
    }

    void PhysicsWorld::Step3D()
    {
        FindEntered3D();
        // Callbacks may register or unregister colliders; they never touch the entered list.
        for (const auto& pair : m_Contacts.Entered) Dispatch(pair);
    }

    void PhysicsWorld::Step2D()
    {
        FindEntered(m_Contacts2D, m_Shapes2D);
        for (const auto& pair : m_Contacts2D.Entered) Dispatch(pair);
    }

    void PhysicsWorld::Dispatch(const Contacts<Collider>::Pair& pair)
    {
        if (!Stands(pair.A, pair.B)) return;
        const Collider& a = *pair.A.Get();
        const Collider& b = *pair.B.Get();
        if (!HasBody<Rigidbody>(a) && !HasBody<Rigidbody>(b)) return;
        if (a.IsTrigger() || b.IsTrigger())
        {
            auto enter = [](ITriggerListener& listener, Collider& other) { listener.OnTriggerEnter(other); };
            if (Notify<ITriggerListener>(pair.A, pair.B, "OnTriggerEnter", enter))
                Notify<ITriggerListener>(pair.B, pair.A, "OnTriggerEnter", enter);
            return;
        }
        const Geometry::Shape shapeA = a.WorldShape();
        const Geometry::Shape shapeB = b.WorldShape();
        // Midway between the nearest surface points: on the shared surface when they just touch.
        const glm::vec3 point(
            (Geometry::ClosestPoint(shapeA, shapeB.Center()) + Geometry::ClosestPoint(shapeB, shapeA.Center())) * 0.5);
        auto enter = [&point](ICollisionListener& listener, Collider& other) {
            listener.OnCollisionEnter(Collision{&other, &other.GetGameObject(), point});
        };
        if (Notify<ICollisionListener>(pair.A, pair.B, "OnCollisionEnter", enter))
            Notify<ICollisionListener>(pair.B, pair.A, "OnCollisionEnter", enter);
    }

    void PhysicsWorld::Dispatch(const Contacts<Collider2D>::Pair& pair)
    {
        if (!Stands(pair.A, pair.B)) return;
        const Collider2D& a = *pair.A.Get();
        const Collider2D& b = *pair.B.Get();
        if (!HasBody<Rigidbody2D>(a) && !HasBody<Rigidbody2D>(b)) return;
        if (a.IsTrigger() || b.IsTrigger())
        {
            auto enter = [](ITriggerListener2D& listener, Collider2D& other) { listener.OnTriggerEnter2D(other); };
            if (Notify<ITriggerListener2D>(pair.A, pair.B, "OnTriggerEnter2D", enter))
                Notify<ITriggerListener2D>(pair.B, pair.A, "OnTriggerEnter2D", enter);
            return;
        }
        const Geometry::Shape2D shapeA = a.WorldShape();
        const Geometry::Shape2D shapeB = b.WorldShape();
        const glm::vec2 point(
            (Geometry::ClosestPoint(shapeA, shapeB.Center) + Geometry::ClosestPoint(shapeB, shapeA.Center)) * 0.5);
        auto enter = [&point](ICollisionListener2D& listener, Collider2D& other) {
            listener.OnCollisionEnter2D(Collision2D{&other, &other.GetGameObject(), point});
        };
        if (Notify<ICollisionListener2D>(pair.A, pair.B, "OnCollisionEnter2D", enter))
            Notify<ICollisionListener2D>(pair.B, pair.A, "OnCollisionEnter2D", enter);
    }
}
