/*
 * Finds which colliders touch, answers overlap and ray queries, and tells listeners about new
 * contacts. Registration adds a handle and a cached body at the same index of two parallel lists,
 * and the step and the queries walk those lists by index. A step refreshes stale shapes, sweeps
 * their bounds for touching pairs, compares these with the pairs remembered from the previous
 * step, and dispatches the new ones. Queries share the shape cache, so whichever runs first after
 * a move pays for the refresh. The 3D and 2D sides run the same templates over separate contact
 * sets.
 */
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
#include <utility>
#include <vector>

namespace Engine
{
    namespace
    {
        bool InMask(int32_t layer, int32_t layerMask)
        {
            // The range check comes first because shifting a 32-bit value by a negative count, or
            // by 32 or more, is undefined. The mask is made unsigned so the shift brings in zeros:
            // layer 31 with mask -1 gives 0xFFFFFFFF >> 31 = 1, which passes.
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
            // Orders handles by the ownership they share, not by address, so an expired handle
            // keeps its place in a sorted list and a new collider at a reused address does not
            // match the old one.
            return a.Weak().owner_before(b.Weak());
        }

        template <class TPair>
        bool PairLess(const TPair& x, const TPair& y)
        {
            // Compares A first and B only when neither A is less than the other, which is how two
            // equal owners show themselves.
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

        // Forgetting its pairs means touching again after re-enabling is a new enter.
        template <class TContacts, class TCollider>
        void ForgetPairs(TContacts& contacts, TCollider& collider)
        {
            // Pairs with an expired side go as well. Erasing keeps the rest in order, so the list
            // stays sorted for the binary search in RememberTouching.
            std::erase_if(contacts.Touching, [&](const auto& pair) {
                return pair.A.IsNull() || pair.B.IsNull() || pair.A.Get() == &collider || pair.B.Get() == &collider;
            });
        }

        template <class TContacts, class TCollider>
        void AddRegistration(TContacts& contacts, TCollider& collider)
        {
            // A second registration changes nothing: the collider keeps its place in the order.
            for (const Ref<TCollider>& ref : contacts.Registered)
                if (ref.Get() == &collider) return;
            contacts.Registered.emplace_back(&collider);
            typename TContacts::Body body;
            body.Raw = &collider;
            contacts.Bodies.push_back(body);
            // The new body has no shape yet, so the mark that says every body is up to date must
            // be dropped, or a query could test the body before its shape is computed.
            contacts.FreshAt = 0;
            // Moving the count makes the next step search again even if no transform or activity
            // stamp has changed.
            ++contacts.Registrations;
        }

        // Drops the registrations (and their bodies) that match.
        template <class TContacts, class F>
        void RemoveBodies(TContacts& contacts, F&& drop)
        {
            auto& registered = contacts.Registered;
            auto& bodies = contacts.Bodies;
            // Both lists are compacted in one pass and survivors keep their order, so an index
            // still names the same collider in each. With five entries and index 1 dropped,
            // entries 2, 3 and 4 move to 1, 2 and 3.
            size_t kept = 0;
            for (size_t i = 0; i < registered.size(); ++i)
            {
                if (drop(registered[i], bodies[i])) continue;
                if (kept != i)
                {
                    registered[kept] = std::move(registered[i]);
                    bodies[kept] = bodies[i];
                }
                ++kept;
            }
            registered.resize(kept);
            bodies.resize(kept);
        }

        template <class TContacts, class TCollider>
        void RemoveRegistration(TContacts& contacts, TCollider& collider)
        {
            // The collider is matched by its raw pointer, which is compared and not followed.
            // Expired entries go in the same pass. The bodies that stay are as fresh as before, so
            // the freshness mark can stand.
            RemoveBodies(contacts, [&](const auto& ref, const auto& body) { return ref.IsNull() || body.Raw == &collider; });
            ForgetPairs(contacts, collider);
            ++contacts.Registrations;
        }

        // The body with its shape brought up to date, when its collider or a transform above it
        // changed since the shape was computed.
        template <class TBody>
        const TBody& Refresh(TBody& body)
        {
            // Follows the raw pointer, so the caller must first have ruled out an expired handle.
            const uint64_t stamp = body.Raw->ShapeStamp();
            // A new body holds stamp 0, which no collider gives, so its first visit computes the
            // shape. The bounds are derived from the shape and must be renewed with it.
            if (stamp != body.Stamp)
            {
                body.Shape = body.Raw->WorldShape();
                body.Bounds = Geometry::BoundsOf(body.Shape);
                body.Stamp = stamp;
            }
            return body;
        }

        // From the pairs touching now, in registration order: finds those that did not touch at the
        // previous step, and makes the pairs touching now the ones remembered.
        template <class TContacts>
        void RememberTouching(TContacts& contacts)
        {
            // The remembered list must still hold the previous step's pairs here, sorted, since
            // the loop searches it.
            contacts.Entered.clear();
            using Pair = typename TContacts::Pair;
            for (Pair& pair : contacts.Current)
            {
                // The key puts the two sides in owner order, so a pair has one form in the
                // remembered list whichever collider registered first. A pair (Q, P) where P comes
                // first by owner is entered as (Q, P) but remembered as (P, Q).
                Pair key = pair;
                if (OwnerLess(key.B, key.A)) std::swap(key.A, key.B);
                // Callbacks run in registration order, so the entered pair keeps the earlier collider first.
                if (!std::binary_search(contacts.Touching.begin(), contacts.Touching.end(), key, PairLess<Pair>))
                    contacts.Entered.push_back(pair);
                // The pair is replaced by its key only after the original has been copied to the
                // entered list.
                pair = std::move(key);
            }
            // Sorted for the next step's binary search. The swap then hands the old list's storage
            // back to be refilled.
            std::sort(contacts.Current.begin(), contacts.Current.end(), PairLess<Pair>);
            contacts.Touching.swap(contacts.Current);
        }

        // Finds the pairs that touch now and did not at the previous step, in registration order,
        // and makes the pairs touching now the ones remembered. The pairs are found by sort and
        // sweep on the bodies' bounds and put back in the order of testing every pair (by the
        // earlier live collider, then the later).
        template <class TContacts>
        void FindEntered(TContacts& contacts)
        {
            // A collider freed without unregistering was destroyed first, which moved the activity stamp.
            if (contacts.Searched && contacts.SearchedStamp == Transform::LastStamp() &&
                contacts.SearchedActivity == Component::ActivityStamp() &&
                contacts.SearchedRegistrations == contacts.Registrations)
            {
                // The entered list still holds the last search's pairs and would raise them again
                // if it were not emptied. The remembered pairs are left alone, as they are still
                // the ones touching.
                contacts.Entered.clear();
                return;
            }
            // The loop below follows raw pointers without checking handles, so expired entries
            // have to go first.
            RemoveBodies(contacts, [](const auto& ref, const auto&) { return ref.IsNull(); });
            auto& bodies = contacts.Bodies;
            contacts.LiveBodies.clear();
            contacts.Sweep.clear();
            // True when an earlier full pass found every body up to date and no stamp has been
            // given since; the loop can then skip comparing stamps.
            const bool fresh = contacts.FreshAt == Transform::LastStamp();
            for (size_t i = 0; i < bodies.size(); ++i)
            {
                // Every body, live or not, so that the queries after the step need check none.
                if (!fresh) Refresh(bodies[i]);
                if (!bodies[i].Raw->IsActiveAndEnabled()) continue;
                // The sweep entry holds the position among live bodies, not the body index. If
                // bodies 0, 2 and 3 are active, they get live indices 0, 1 and 2, so comparing
                // live indices still compares registration order.
                contacts.Sweep.push_back({bodies[i].Bounds, static_cast<uint32_t>(contacts.LiveBodies.size())});
                contacts.LiveBodies.push_back(static_cast<uint32_t>(i));
            }
            contacts.FreshAt = Transform::LastStamp();
            // What the search saw is noted before a callback runs, so a change made by a callback
            // of this step differs from these values and makes the next step search again.
            contacts.Searched = true;
            contacts.SearchedStamp = Transform::LastStamp();
            contacts.SearchedActivity = Component::ActivityStamp();
            contacts.SearchedRegistrations = contacts.Registrations;

            // The sweep reads the bounds from its own list, in its order, so the scan stays in cache.
            auto& sweep = contacts.Sweep;
            // Bounds are never NaN, so this is a strict order.
            std::sort(sweep.begin(), sweep.end(), [](const auto& x, const auto& y) { return x.Bounds.Min.x < y.Bounds.Min.x; });
            contacts.Found.clear();
            for (size_t k = 0; k < sweep.size(); ++k)
            {
                const auto& first = sweep[k];
                for (size_t l = k + 1; l < sweep.size(); ++l)
                {
                    const auto& second = sweep[l];
                    // The list is sorted by lowest x, so once one entry starts beyond the end of
                    // the first, the later ones do too. If the first spans 0 to 2 and the others
                    // start at 1, 2 and 3, those at 1 and 2 are tested and 3 ends the scan. The
                    // strict comparison keeps bounds that just touch.
                    if (second.Bounds.Min.x > first.Bounds.Max.x) break;
                    if (Geometry::Apart(first.Bounds, second.Bounds)) continue;
                    // The sweep meets a pair in x order; taking the lower index first puts the
                    // earlier registered collider back in front.
                    const uint32_t i = std::min(first.Live, second.Live);
                    const uint32_t j = std::max(first.Live, second.Live);
                    const auto& a = bodies[contacts.LiveBodies[i]];
                    const auto& b = bodies[contacts.LiveBodies[j]];
                    // Colliders on the same object are not paired with each other.
                    if (&a.Raw->GetGameObject() == &b.Raw->GetGameObject()) continue;
                    if (Geometry::Overlaps(a.Shape, b.Shape)) contacts.Found.emplace_back(i, j);
                }
            }
            // Restores registration order after the sweep: (1, 3), (0, 2), (0, 1) become (0, 1),
            // (0, 2), (1, 3).
            std::sort(contacts.Found.begin(), contacts.Found.end());

            // No callback has run since the registrations were read, so they still match the bodies.
            contacts.Current.clear();
            for (const auto& [i, j] : contacts.Found)
                contacts.Current.push_back({contacts.Registered[contacts.LiveBodies[i]], contacts.Registered[contacts.LiveBodies[j]]});
            RememberTouching(contacts);
        }

        // Calls `call(listener, other)` on each enabled TListener of self's object, over the
        // components it had when the call began. Answers false as soon as the pair no longer stands,
        // so nothing is told about a collider a callback disabled or destroyed.
        template <class TListener, class TCollider, class F>
        bool Notify(const Ref<TCollider>& self, const Ref<TCollider>& other, const char* hook, F&& call)
        {
            // Both handles must stand on entry. They are checked again after each call, so they
            // can be followed without a null test throughout the loop. Components added by a
            // callback lie past this count and are not called.
            const size_t count = self.Get()->GetGameObject().Components().size();
            for (size_t i = 0; i < count; ++i)
            {
                // Fetched anew each time, because a callback may have added or removed components;
                // the list can even end up shorter than the count taken at the start.
                const auto& components = self.Get()->GetGameObject().Components();
                if (i >= components.size()) break;
                // The shared pointer keeps the component alive through its own callback, even if
                // that callback removes it from the object.
                std::shared_ptr<Component> component = components[i];
                auto* listener = dynamic_cast<TListener*>(component.get());
                if (!listener || !component->IsActiveAndEnabled()) continue;
                // Each call is guarded on its own, so a listener that throws is logged and the
                // remaining ones are still told.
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
                // Checked after a failed call too, since a callback may disable or destroy a
                // collider before it throws.
                if (!Stands(self, other)) return false;
            }
            return true;
        }
    }

    // Joining the scene's systems is what lets the scene run the step.
    PhysicsWorld::PhysicsWorld(Scene& scene) { scene.AddSystem(this); }

    PhysicsWorld& PhysicsWorld::For(Scene& scene) { return scene.Service<PhysicsWorld>(); }

    PhysicsWorld::~PhysicsWorld() = default;

    void PhysicsWorld::Register(Collider& collider) { AddRegistration(m_Contacts, collider); }
    void PhysicsWorld::Unregister(Collider& collider) { RemoveRegistration(m_Contacts, collider); }
    void PhysicsWorld::Register(Collider2D& collider) { AddRegistration(m_Contacts2D, collider); }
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
        // The answer is an int, so a longer buffer is used only up to the largest int.
        const size_t capacity = std::min<size_t>(results.size(), static_cast<size_t>(std::numeric_limits<int>::max()));
        const Geometry::Bounds bounds = Geometry::BoundsOf(query);
        const bool fresh = m_Contacts.FreshAt == Transform::LastStamp();
        size_t count = 0;
        const size_t registered = m_Contacts.Registered.size();
        size_t i = 0;
        // Stops once the buffer is full, so with more matches than room the earliest registered
        // are kept. An empty buffer answers 0.
        for (; i < registered && count < capacity; ++i)
        {
            if (m_Contacts.Registered[i].IsNull()) continue;
            const auto& body = fresh ? m_Contacts.Bodies[i] : Refresh(m_Contacts.Bodies[i]);
            // The bounds test comes first as a cheap way to discard bodies before the filter and
            // the exact overlap test.
            if (Geometry::Apart(bounds, body.Bounds) || !Accepts(*body.Raw, layerMask, includeTriggers)) continue;
            if (Geometry::Overlaps(query, body.Shape)) results[count++] = body.Raw;
        }
        // Only a pass that reached the end has checked every body. If the buffer fills at index 3
        // of 10, i stops at 4 and the mark is left as it was, so the later bodies are still
        // checked next time.
        if (i == registered) m_Contacts.FreshAt = Transform::LastStamp();
        return static_cast<int>(count);
    }

    bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                               int32_t layerMask, bool includeTriggers) const
    {
        // Reset before the first return, so each way of missing leaves an empty hit.
        hit = RaycastHit{};
        const glm::dvec3 start(origin);
        const glm::dvec3 ray(direction);
        const double length = std::sqrt(glm::dot(ray, ray));
        // The comparisons are negated so that NaN is turned away as well: NaN > 0 is false, and
        // its negation returns. An infinite or zero maxDistance passes.
        if (!(length > 0.0) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
        // With a unit direction, distances are in world units whatever length was passed: (0, 0,
        // 5) and (0, 0, 1) give the same hit.
        const glm::dvec3 unit = ray / length;

        bool found = false;
        Geometry::RayHit best;
        const bool fresh = m_Contacts.FreshAt == Transform::LastStamp();
        const size_t registered = m_Contacts.Registered.size();
        for (size_t i = 0; i < registered; ++i)
        {
            if (m_Contacts.Registered[i].IsNull()) continue;
            // Refreshed before the filter, so bodies the filter skips are brought up to date too.
            // Marking them all fresh after the loop, which has no early exit, relies on this.
            const auto& body = fresh ? m_Contacts.Bodies[i] : Refresh(m_Contacts.Bodies[i]);
            Collider* collider = body.Raw;
            if (!Accepts(*collider, layerMask, includeTriggers)) continue;
            Geometry::RayHit candidate;
            if (!Geometry::Raycast(body.Shape, start, unit, candidate)) continue;
            // A later hit must be strictly nearer to replace the best one. Hits at distances 4, 2
            // and 2, in registration order, keep the second.
            if (candidate.Distance > static_cast<double>(maxDistance) || (found && candidate.Distance >= best.Distance)) continue;
            best = candidate;
            hit.Collider = collider;
            found = true;
        }
        m_Contacts.FreshAt = Transform::LastStamp();
        if (!found) return false;
        hit.Point = glm::vec3(start + unit * best.Distance);
        hit.Normal = glm::vec3(best.Normal);
        hit.Distance = static_cast<float>(best.Distance);
        return true;
    }

    void PhysicsWorld::EarlyUpdate()
    {
        // The 3D callbacks finish before the 2D search starts, so 2D colliders they move, enable
        // or disable are seen as changed in the same step.
        Step3D();
        Step2D();
    }

    void PhysicsWorld::Step3D()
    {
        FindEntered(m_Contacts);
        // Callbacks may register or unregister colliders; they never touch the entered list.
        for (const auto& pair : m_Contacts.Entered) Dispatch(pair);
    }

    void PhysicsWorld::Step2D()
    {
        FindEntered(m_Contacts2D);
        for (const auto& pair : m_Contacts2D.Entered) Dispatch(pair);
    }

    void PhysicsWorld::Dispatch(const Contacts3D::Pair& pair)
    {
        // Tested for each pair, because a callback for an earlier pair of this step may have
        // disabled or destroyed one of these colliders.
        if (!Stands(pair.A, pair.B)) return;
        const Collider& a = *pair.A.Get();
        const Collider& b = *pair.B.Get();
        // A pair without a body is passed over here but is already remembered as touching, so
        // giving it a body while it goes on touching raises no enter.
        if (!HasBody<Rigidbody>(a) && !HasBody<Rigidbody>(b)) return;
        // A trigger on either side makes the whole pair a trigger contact, and no collision
        // callback follows.
        if (a.IsTrigger() || b.IsTrigger())
        {
            auto enter = [](ITriggerListener& listener, Collider& other) { listener.OnTriggerEnter(other); };
            // The listeners of the earlier registered collider hear first; the other side is told
            // only if the pair still stands afterwards.
            if (Notify<ITriggerListener>(pair.A, pair.B, "OnTriggerEnter", enter))
                Notify<ITriggerListener>(pair.B, pair.A, "OnTriggerEnter", enter);
            return;
        }
        // Asked of the colliders and not read from the cache, since a callback earlier in this
        // step may have moved them after the search.
        const Geometry::Shape shapeA = a.WorldShape();
        const Geometry::Shape shapeB = b.WorldShape();
        // Midway between the nearest surface points: on the shared surface when they just touch.
        const glm::vec3 point(
            (Geometry::ClosestPoint(shapeA, shapeB.Center()) + Geometry::ClosestPoint(shapeB, shapeA.Center())) * 0.5);
        // Both sides are given the same point, while the collider and object passed are those of
        // the opposite side.
        auto enter = [&point](ICollisionListener& listener, Collider& other) {
            listener.OnCollisionEnter(Collision{&other, &other.GetGameObject(), point});
        };
        if (Notify<ICollisionListener>(pair.A, pair.B, "OnCollisionEnter", enter))
            Notify<ICollisionListener>(pair.B, pair.A, "OnCollisionEnter", enter);
    }

    void PhysicsWorld::Dispatch(const Contacts2D::Pair& pair)
    {
        if (!Stands(pair.A, pair.B)) return;
        const Collider2D& a = *pair.A.Get();
        const Collider2D& b = *pair.B.Get();
        // Only a Rigidbody2D counts here; a 3D Rigidbody does not make a 2D pair eligible.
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
        // Circles of radius 1 centred at x = 0 and x = 1.5 have nearest points at x = 1 and x =
        // 0.5, so the contact is reported at x = 0.75.
        const glm::vec2 point(
            (Geometry::ClosestPoint(shapeA, shapeB.Center) + Geometry::ClosestPoint(shapeB, shapeA.Center)) * 0.5);
        auto enter = [&point](ICollisionListener2D& listener, Collider2D& other) {
            listener.OnCollisionEnter2D(Collision2D{&other, &other.GetGameObject(), point});
        };
        if (Notify<ICollisionListener2D>(pair.A, pair.B, "OnCollisionEnter2D", enter))
            Notify<ICollisionListener2D>(pair.B, pair.A, "OnCollisionEnter2D", enter);
    }
}
