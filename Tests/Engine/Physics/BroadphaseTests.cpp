/*
 * Compares the fast paths of the collision code with slow, obvious reference answers. The geometry
 * tests check special-case formulas against the general ones and check that bounds enclose their
 * shapes, since pruning by bounds is only correct if that holds. The two changing scenes then
 * apply random edits to a live world while keeping their own model of registration order and
 * touching pairs, and compare each step's journal with what that model predicts. The seeds are
 * fixed, so a failing round can be run again.
 */
#include "Tests/Engine/Physics/PhysicsFixture.h"

#include "Engine/Physics/Geometry.h"
#include "Engine/Serialization/Archive.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The world keeps shapes between changes and prunes by bounds; every answer must still be the one
// that testing every collider's fresh world shape gives, in the same order.
namespace Engine::Testing
{
    namespace
    {
        using glm::dvec3;

        // Comparing the bit patterns is stricter than comparing doubles: it tells 0.0 from -0.0
        // and allows no rounding difference.
        uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

        // Draws from a cube around the origin. The braced return fixes the order of the three
        // draws, x then y then z, which plain function arguments would not.
        dvec3 RandomPoint(std::mt19937& random, double extent)
        {
            std::uniform_real_distribution<double> coordinate(-extent, extent);
            return {coordinate(random), coordinate(random), coordinate(random)};
        }
    }

    TEST(PhysicsGeometry, SphereClosedFormsGiveTheGeneralRoutinesBitsAndDecisions)
    {
        std::mt19937 random(17);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        std::vector<std::array<dvec3, 3>> cases = {
            // A point segment, a segment below the degenerate length, and non-finite inputs.
            {dvec3(1, 2, 3), dvec3(0.5, 0, 0), dvec3(0.5, 0, 0)},
            {dvec3(1, 2, 3), dvec3(0, 0, 0), dvec3(1e-13, 0, 0)},
            {dvec3(nan, 0, 0), dvec3(0, 0, 0), dvec3(1, 0, 0)},
            {dvec3(0, 0, 0), dvec3(0, nan, 0), dvec3(1, 0, 0)},
            {dvec3(infinity, 0, 0), dvec3(0, 0, 0), dvec3(1, 0, 0)},
            {dvec3(0, 0, 0), dvec3(-infinity, 0, 0), dvec3(1, 0, 0)},
        };
        for (int i = 0; i < 2000; ++i)
        {
            const dvec3 q0 = RandomPoint(random, 3.0);
            // Long, short and nearly degenerate segments.
            const double scale = std::pow(10.0, -static_cast<double>(i % 14));
            // The scale cycles from 1 down to 1e-13, so the segments reach from ordinary lengths
            // to the degenerate one in the fixed cases above.
            cases.push_back({RandomPoint(random, 3.0), q0, q0 + RandomPoint(random, scale)});
        }
        for (const auto& [c, q0, q1] : cases)
        {
            // Identical bits are required only for finite inputs. Rows with NaN or infinity are
            // judged solely by the overlap decision further down.
            bool finite = true;
            for (int axis = 0; axis < 3; ++axis)
                finite = finite && std::isfinite(c[axis]) && std::isfinite(q0[axis]) && std::isfinite(q1[axis]);
            if (finite)
            {
                // The flag says on which side of the general routine the point stands. Both orders
                // are checked, because swapping the two segments may round differently.
                EXPECT_EQ(Bits(Geometry::PointSegmentDistanceSquared(c, q0, q1, true)),
                          Bits(Geometry::SegmentSegmentDistanceSquared(c, c, q0, q1)));
                EXPECT_EQ(Bits(Geometry::PointSegmentDistanceSquared(c, q0, q1, false)),
                          Bits(Geometry::SegmentSegmentDistanceSquared(q0, q1, c, c)));
            }
            // Whatever the inputs, the overlap answers what the general routine decides.
            for (double radius : {0.0, 0.5, infinity})
            {
                // The capsule and the point sphere below both have radius 0.25, so this is the sum
                // of radii in all three checks. With an infinite radius the squared sum is
                // infinite and accepts any distance except NaN, for which the comparison is false.
                const double sum = radius + 0.25;
                const Geometry::Shape sphere = Geometry::Shape::Sphere(c, radius);
                const Geometry::Shape capsule = Geometry::Shape::Capsule(q0, q1, 0.25);
                EXPECT_EQ(Geometry::Overlaps(sphere, capsule), Geometry::SegmentSegmentDistanceSquared(c, c, q0, q1) <= sum * sum);
                EXPECT_EQ(Geometry::Overlaps(capsule, sphere), Geometry::SegmentSegmentDistanceSquared(q0, q1, c, c) <= sum * sum);
                // Here both shapes shrink to points, so the general routine gets two segments of
                // zero length.
                const Geometry::Shape point = Geometry::Shape::Sphere(q0, 0.25);
                EXPECT_EQ(Geometry::Overlaps(sphere, point), Geometry::SegmentSegmentDistanceSquared(c, c, q0, q0) <= sum * sum);
            }
        }
    }

    TEST(PhysicsGeometry, BoundsHoldEveryShapeAndSpanEverythingWhenNotFinite)
    {
        std::mt19937 random(3);
        for (int i = 0; i < 500; ++i)
        {
            const dvec3 center = RandomPoint(random, 50.0);
            // The scalar part of 1 keeps the length at 1 or more before normalising, so there is
            // no division by zero whatever vector is drawn.
            const glm::dquat turn = glm::normalize(glm::dquat(1.0, RandomPoint(random, 1.0)));
            // Half extents must not be negative, hence the abs around the random vector.
            const Geometry::Shape shapes[] = {
                Geometry::Shape::Sphere(center, 0.75),
                Geometry::Shape::Capsule(center, center + RandomPoint(random, 2.0), 0.5),
                Geometry::Shape::Box(center, glm::mat3_cast(turn), glm::abs(RandomPoint(random, 2.0))),
            };
            for (const Geometry::Shape& shape : shapes)
            {
                const Geometry::Bounds bounds = Geometry::BoundsOf(shape);
                // Probes all round: any point of the shape lies within the bounds.
                for (int k = 0; k < 8; ++k)
                {
                    // Projecting a random probe onto the shape gives a point that belongs to it,
                    // and such a point may not fall outside the bounds. The check is exact, with
                    // no tolerance, so the bounds have to allow for rounding themselves.
                    const dvec3 point = Geometry::ClosestPoint(shape, center + RandomPoint(random, 10.0));
                    EXPECT_TRUE(glm::all(glm::lessThanEqual(bounds.Min, point)) &&
                                glm::all(glm::lessThanEqual(point, bounds.Max)));
                }
            }
        }
        const Geometry::Bounds wild =
            Geometry::BoundsOf(Geometry::Shape::Sphere(dvec3(std::numeric_limits<double>::quiet_NaN(), 0, 0), 1.0));
        // The other sphere is 1e30 away, so only bounds that cover everything fail to be apart
        // from it. Pruning may not discard a pair that the exact test has yet to judge.
        EXPECT_FALSE(Geometry::Apart(wild, Geometry::BoundsOf(Geometry::Shape::Sphere(dvec3(1e30), 1.0))));
    }

    TEST(PhysicsGeometry, PlaneBoundsHoldEveryShapeAndSpanEverythingWhenNotFinite)
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
        std::uniform_real_distribution<double> size(0.0, 2.0);
        std::uniform_real_distribution<double> angle(-4.0, 4.0);
        for (int i = 0; i < 500; ++i)
        {
            Geometry::Shape2D circle;
            circle.Center = glm::dvec2(coordinate(random), coordinate(random));
            circle.Radius = size(random);
            Geometry::Shape2D box;
            box.Kind = Geometry::ShapeKind2D::Box;
            box.Center = circle.Center;
            const double turn = angle(random);
            box.AxisX = glm::dvec2(std::cos(turn), std::sin(turn));
            // The first axis turned by a quarter: (c, s) becomes (-s, c). Both axes stay
            // perpendicular and of unit length for any angle.
            box.AxisY = glm::dvec2(-box.AxisX.y, box.AxisX.x);
            box.HalfExtents = glm::dvec2(size(random), size(random));
            for (const Geometry::Shape2D& shape : {circle, box})
            {
                const Geometry::Bounds2D bounds = Geometry::BoundsOf(shape);
                for (int k = 0; k < 8; ++k)
                {
                    const glm::dvec2 probe = shape.Center + 10.0 * glm::dvec2(angle(random), angle(random));
                    const glm::dvec2 point = Geometry::ClosestPoint(shape, probe);
                    EXPECT_TRUE(glm::all(glm::lessThanEqual(bounds.Min, point)) &&
                                glm::all(glm::lessThanEqual(point, bounds.Max)));
                }
            }
        }
        // A box with a NaN size meets every other box (no separating axis compares true), so its
        // bounds must meet theirs; so must those of a shape at infinity.
        Geometry::Shape2D far;
        far.Kind = Geometry::ShapeKind2D::Box;
        far.Center = glm::dvec2(1e30, -1e30);
        far.HalfExtents = glm::dvec2(1.0);
        Geometry::Shape2D wild = far;
        wild.Center = glm::dvec2(0.0);
        wild.HalfExtents.x = std::numeric_limits<double>::quiet_NaN();
        // Confirms the premise first. If the exact test did not report an overlap, demanding that
        // the bounds meet would prove nothing.
        ASSERT_TRUE(Geometry::Overlaps(wild, far));
        EXPECT_FALSE(Geometry::Apart(Geometry::BoundsOf(wild), Geometry::BoundsOf(far)));
        Geometry::Shape2D infinite;
        infinite.Center = glm::dvec2(std::numeric_limits<double>::infinity(), 0.0);
        infinite.Radius = 1.0;
        EXPECT_FALSE(Geometry::Apart(Geometry::BoundsOf(infinite), Geometry::BoundsOf(far)));
    }

    namespace
    {
        // The draws of the changing scenes below.
        class RandomChanges
        {
        protected:
            explicit RandomChanges(uint32_t seed) : m_Random(seed) {}

            // The distribution includes its upper end, hence count - 1. The count must not be 0,
            // since the subtraction would wrap to the largest size_t and give an index into
            // nothing.
            size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_Random); }
            glm::vec3 Point(float extent)
            {
                std::uniform_real_distribution<float> coordinate(-extent, extent);
                return {coordinate(m_Random), coordinate(m_Random), coordinate(m_Random)};
            }
            // Yields 0.25 to 1.75 times the typical value, for example 0.15 to 1.05 for 0.6. With
            // a positive typical value the result stays above zero, so no radius or scale
            // collapses.
            float Size(float typical) { return std::uniform_real_distribution<float>(0.25f, 1.75f)(m_Random) * typical; }

            std::mt19937 m_Random;
        };

        // A scene of triggers with bodies, under a few parents, that changes at random through every
        // public setter; beside it, what testing every collider's fresh shape answers.
        class ChangingScene : public RandomChanges
        {
        public:
            explicit ChangingScene(uint32_t seed) : RandomChanges(seed)
            {
                for (int i = 0; i < 4; ++i) m_Parents.push_back(&Place(m_Scene, "Parent " + std::to_string(i), Point(2.0f)));
                for (int i = 0; i < 36; ++i)
                {
                    GameObject& object = Place(m_Scene, "Body " + std::to_string(i), Point(3.0f));
                    // The same remainder selects the sphere case below, so at the start exactly
                    // the spheres hang under a parent. Later changes reparent any kind.
                    if (i % 3 == 0) object.SetParent(m_Parents[static_cast<size_t>(i) % m_Parents.size()], false);
                    object.AddComponent<Rigidbody>();
                    object.AddComponent<ContactRecorder>(m_Journal);
                    Collider* collider = nullptr;
                    switch (i % 3)
                    {
                        case 0: collider = &AddSphere(object, Size(0.6f)); break;
                        case 1: collider = &AddCapsule(object, Size(0.4f), Size(2.0f), i % 4 == 1 ? 0 : 1); break;
                        default: collider = &AddBox(object, {Size(1.0f), Size(1.0f), Size(1.0f)}); break;
                    }
                    collider->SetIsTrigger(true);
                    // Both lists start out equal. From here on m_All stays fixed, while m_Order
                    // loses and regains colliders as they are disabled and enabled.
                    m_Order.push_back(collider);
                    m_All.push_back(collider);
                }
            }

            // One random change through a public setter.
            void Change()
            {
                // Picks from m_All, so a disabled collider may also be moved, reparented or
                // resized. The world must then use its new shape once it is enabled again.
                Collider* collider = m_All[Pick(m_All.size())];
                Transform& transform = collider->GetGameObject().GetTransform();
                // Nine draws for eight kinds of change: 7 and 8 both reach the default, so
                // switching a collider on or off is twice as likely as any other kind.
                switch (Pick(9))
                {
                    case 0: transform.SetLocalPosition(Point(3.0f)); break;
                    case 1: transform.SetLocalRotation(glm::quat(1.0f, Point(1.0f))); break;
                    case 2: transform.SetLocalScale(glm::vec3(Size(1.0f))); break;
                    case 3: transform.SetPosition(Point(3.0f)); break;
                    case 4:
                    {
                        // Moves and scales a parent without touching its children directly, so a
                        // shape kept for a child must be noticed as outdated through its ancestor.
                        Transform& parent = m_Parents[Pick(m_Parents.size())]->GetTransform();
                        parent.SetLocalPosition(Point(2.0f));
                        parent.SetLocalScale(glm::vec3(Size(1.0f), Size(1.0f), Size(1.0f)));
                        break;
                    }
                    case 5:
                    {
                        // One choice more than there are parents; the extra one detaches the
                        // object by passing a null parent.
                        const size_t choice = Pick(m_Parents.size() + 1);
                        collider->GetGameObject().SetParent(choice == m_Parents.size() ? nullptr : m_Parents[choice], Pick(2) == 0);
                        break;
                    }
                    case 6:
                        // The final static_cast relies on the constructor having made only
                        // spheres, capsules and boxes. A fourth kind of collider needs its own
                        // branch here.
                        if (auto* sphere = dynamic_cast<SphereCollider*>(collider))
                            sphere->SetRadius(Size(0.6f));
                        else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider))
                            capsule->SetHeight(Size(2.0f));
                        else
                            static_cast<BoxCollider*>(collider)->SetCenter(Point(0.5f));
                        break;
                    default:
                    {
                        const bool enable = !collider->Enabled();
                        collider->SetEnabled(enable);
                        // Disabling forgets the collider's pairs; enabling puts it at the end of the order.
                        std::erase(m_Order, collider);
                        // If the pairs stayed, a collider disabled and enabled between two steps
                        // would look as if it had been touching all along, and Step would not
                        // predict the new enter.
                        std::erase_if(m_Touching, [&](const auto& pair) { return pair.first == collider || pair.second == collider; });
                        if (enable) m_Order.push_back(collider);
                        break;
                    }
                }
            }

            // Equal end points select the sphere query, others the capsule query. The buffer of 64
            // exceeds the 36 colliders in the scene, so no result is cut off, and only the
            // reported count is copied out.
            std::vector<Collider*> Query(const glm::vec3& p0, const glm::vec3& p1, float radius)
            {
                std::array<Collider*, 64> results{};
                const int count = p0 == p1 ? World().OverlapSphereNonAlloc(p0, radius, results, -1, true)
                                           : World().OverlapCapsuleNonAlloc(p0, p1, radius, results, -1, true);
                return {results.begin(), results.begin() + count};
            }

            std::vector<Collider*> ExpectedQuery(const glm::vec3& p0, const glm::vec3& p1, float radius) const
            {
                // A capsule whose ends coincide stands in for the sphere query too, so one
                // reference serves both. Walking m_Order makes the order of the results part of
                // the comparison.
                const Geometry::Shape query = Geometry::Shape::Capsule(dvec3(p0), dvec3(p1), radius);
                std::vector<Collider*> expected;
                for (Collider* collider : m_Order)
                    if (Geometry::Overlaps(query, collider->WorldShape())) expected.push_back(collider);
                return expected;
            }

            // Steps the world; answers the journal it wrote and the one testing every pair predicts.
            std::pair<std::vector<std::string>, std::vector<std::string>> Step()
            {
                // The prediction is complete before the world steps, so it rests on the same
                // positions that the step starts from.
                std::vector<std::string> expected;
                std::set<std::pair<Collider*, Collider*>> touching;
                // Visits each pair once, with the earlier registered collider first. That fixes
                // the expected order of the events, both among pairs and inside a pair.
                for (size_t i = 0; i < m_Order.size(); ++i)
                    for (size_t j = i + 1; j < m_Order.size(); ++j)
                    {
                        Collider* a = m_Order[i];
                        Collider* b = m_Order[j];
                        if (!Geometry::Overlaps(a->WorldShape(), b->WorldShape())) continue;
                        // Sorting the two pointers gives a pair one key whichever collider was
                        // registered first. Disabling and enabling can swap their order in
                        // m_Order, and the pair still has to be found.
                        const auto key = std::minmax(a, b);
                        touching.insert(key);
                        // The pair was recorded as touching just before, so a contact that lasts
                        // carries over to the next step but is announced only when it begins.
                        if (m_Touching.count(key)) continue;
                        expected.push_back(a->GetGameObject().Name() + " trigger " + b->GetGameObject().Name());
                        expected.push_back(b->GetGameObject().Name() + " trigger " + a->GetGameObject().Name());
                    }
                // Replacing the whole set drops the pairs that have parted, so they count as new
                // when they meet again.
                m_Touching = std::move(touching);
                m_Journal.clear();
                World().EarlyUpdate();
                return {m_Journal, expected};
            }

            glm::vec3 RandomQueryPoint() { return Point(3.0f); }

        private:
            PhysicsWorld& World() { return PhysicsWorld::For(m_Scene); }

            Scene m_Scene;
            std::vector<std::string> m_Journal;
            std::vector<GameObject*> m_Parents;
            std::vector<Collider*> m_All;
            // The registration order the world should keep, and the pairs touching at the last step.
            std::vector<Collider*> m_Order;
            std::set<std::pair<Collider*, Collider*>> m_Touching;
        };
    }

    TEST(PhysicsBroadphase, QueriesAndEntersMatchTestingEveryFreshShapeThroughEveryKindOfChange)
    {
        ChangingScene scene(29);
        // The radii come from a generator of their own, while points and changes draw from the one
        // inside the scene.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> radius(0.1f, 1.5f);
        for (int round = 0; round < 300; ++round)
        {
            for (int i = 0; i < 3; ++i) scene.Change();
            // Queries right after the changes, before the step has seen them, and after it.
            for (int phase = 0; phase < 2; ++phase)
            {
                const glm::vec3 p0 = scene.RandomQueryPoint();
                // Odd rounds use one point twice and so test the sphere query; even rounds test
                // the capsule query.
                const glm::vec3 p1 = round % 2 ? p0 : scene.RandomQueryPoint();
                const float r = radius(random);
                EXPECT_EQ(scene.Query(p0, p1, r), scene.ExpectedQuery(p0, p1, r)) << "round " << round;
                // The world steps only after the first query, so the second one asks a world that
                // has already processed the changes.
                if (phase == 0)
                {
                    const auto [heard, expected] = scene.Step();
                    EXPECT_EQ(heard, expected) << "round " << round;
                }
            }
        }
    }

    namespace
    {
        // The same in the plane: circles and boxes, solid and triggers, some without a body, some
        // objects with two colliders, under a few parents of which some are bodies. Besides every
        // kind of move and reshape, colliders are disabled, their objects deactivated, destroyed and
        // made anew between steps.
        class ChangingPlane : public RandomChanges
        {
        public:
            explicit ChangingPlane(uint32_t seed) : RandomChanges(seed)
            {
                for (int i = 0; i < 4; ++i)
                {
                    GameObject& parent = Place(m_Scene, "Parent " + std::to_string(i), Point(2.0f));
                    // Parents 0 and 2 have a body, parents 1 and 3 have none. A collider without
                    // its own body can thus gain or lose one by being moved to another parent.
                    if (i % 2 == 0) parent.AddComponent<Rigidbody2D>();
                    m_Parents.push_back(&parent);
                }
                for (int i = 0; i < 32; ++i) Create();
            }

            // One random change between steps.
            void Change()
            {
                // The empty check comes first because Pick needs at least one element. Otherwise
                // one change in twelve adds an object, which offsets those destroyed below.
                if (m_All.empty() || Pick(12) == 0)
                {
                    Create();
                    return;
                }
                Collider2D* collider = m_All[Pick(m_All.size())];
                GameObject& object = collider->GetGameObject();
                Transform& transform = object.GetTransform();
                switch (Pick(10))
                {
                    case 0: transform.SetLocalPosition(Point(3.0f)); break;
                    // Any turn, also out of the plane.
                    case 1: transform.SetLocalRotation(glm::quat(1.0f, Point(1.0f))); break;
                    // The negative y scale mirrors the shape, so sizes and axes derived from the
                    // transform have to cope with a flipped sign.
                    case 2: transform.SetLocalScale({Size(1.0f), -Size(1.0f), Size(1.0f)}); break;
                    case 3: transform.SetPosition(Point(3.0f)); break;
                    case 4:
                    {
                        Transform& parent = m_Parents[Pick(m_Parents.size())]->GetTransform();
                        parent.SetLocalPosition(Point(2.0f));
                        // Turns the parent about the z axis only, by 0.25 to 1.75 radians, so this
                        // change keeps its children's rotation in the plane.
                        parent.SetLocalRotation(glm::angleAxis(Size(1.0f), glm::vec3(0, 0, 1)));
                        parent.SetLocalScale(glm::vec3(Size(1.0f), Size(1.0f), Size(1.0f)));
                        break;
                    }
                    case 5:
                    {
                        const size_t choice = Pick(m_Parents.size() + 1);
                        object.SetParent(choice == m_Parents.size() ? nullptr : m_Parents[choice], Pick(2) == 0);
                        break;
                    }
                    case 6:
                        // The box pointer is declared in the condition of the else-if and
                        // therefore still in scope in the last branch. The static_cast holds
                        // because Create makes only circles and boxes.
                        if (auto* circle = dynamic_cast<CircleCollider2D*>(collider))
                            Pick(2) ? circle->SetRadius(Size(0.6f)) : circle->SetOffset(glm::vec2(Point(0.5f)));
                        else if (auto* box = static_cast<BoxCollider2D*>(collider); Pick(2))
                            box->SetSize({Size(1.0f), Size(1.0f)});
                        else
                            box->SetOffset(glm::vec2(Point(0.5f)));
                        break;
                    case 7:
                        collider->SetEnabled(!collider->Enabled());
                        // Needed after any change that can switch a collider on or off; without it
                        // the model's order and pairs would no longer match the world's.
                        Reregister(object);
                        break;
                    case 8:
                        object.SetActive(!object.ActiveSelf());
                        Reregister(object);
                        break;
                    default:
                        // Gone at once for the step; freed at the end of the frame.
                        Object::Destroy(&object);
                        // An object may own two colliders, and both must go, because a pointer
                        // left in m_All could be picked after the object has been freed.
                        std::erase_if(m_All, [&](Collider2D* c) { return &c->GetGameObject() == &object; });
                        // The object's components can still be read here, since they live until
                        // the frame ends in Step. This call also removes their pointers from
                        // m_Order and m_Touching before they dangle.
                        Reregister(object);
                        break;
                }
            }

            // Steps the scene; answers the journal it wrote and the one testing every pair predicts.
            std::pair<std::vector<std::string>, std::vector<std::string>> Step()
            {
                std::vector<std::string> expected;
                std::set<std::pair<Collider2D*, Collider2D*>> touching;
                for (size_t i = 0; i < m_Order.size(); ++i)
                    for (size_t j = i + 1; j < m_Order.size(); ++j)
                    {
                        Collider2D* a = m_Order[i];
                        Collider2D* b = m_Order[j];
                        const GameObject& first = a->GetGameObject();
                        const GameObject& second = b->GetGameObject();
                        // Two colliders of one object do not form a pair, however much they
                        // overlap.
                        if (&first == &second || !Geometry::Overlaps(a->WorldShape(), b->WorldShape())) continue;
                        const auto key = std::minmax(a, b);
                        touching.insert(key);
                        if (m_Touching.count(key)) continue;
                        // This test comes after the pair was recorded as touching. Two overlapping
                        // colliders without a body are silent, and they stay silent if one is
                        // moved under a body while the overlap lasts; only parting and meeting
                        // again brings an enter.
                        if (!first.GetComponentInParent<Rigidbody2D>() && !second.GetComponentInParent<Rigidbody2D>()) continue;
                        // One trigger in the pair is enough to make both sides hear the trigger
                        // callback instead of the collision one.
                        const std::string hook = a->IsTrigger() || b->IsTrigger() ? " trigger2D " : " collision2D ";
                        expected.push_back(first.Name() + hook + second.Name());
                        expected.push_back(second.Name() + hook + first.Name());
                    }
                m_Touching = std::move(touching);
                m_Journal.clear();
                // Runs a whole scene step, not just the physics update, so destroyed objects are
                // freed as well. Whatever the step moves is read afresh for the next prediction.
                m_Scene.Step(FRAME);
                return {m_Journal, expected};
            }

        private:
            void Create()
            {
                // The counter only grows, so names stay unique after objects are destroyed and a
                // journal line points to one object.
                const int index = m_Made++;
                GameObject& object = Place(m_Scene, "Body " + std::to_string(index), Point(3.0f));
                // Remainder 0 gives an object with a parent and a body, 1 one with neither, and 2
                // a body without a parent. The parent is set before any component is added.
                if (index % 3 == 0) object.SetParent(m_Parents[Pick(m_Parents.size())], false);
                if (index % 3 != 1) object.AddComponent<Rigidbody2D>();
                object.AddComponent<ContactRecorder>(m_Journal);
                // Every fifth object gets two colliders, and the test on index + k makes them of
                // different kinds: object 4 has a circle then a box, object 9 a box then a circle.
                const int colliders = index % 5 == 4 ? 2 : 1;
                for (int k = 0; k < colliders; ++k)
                {
                    Collider2D* collider = nullptr;
                    if ((index + k) % 2 == 0)
                        collider = &object.AddComponent<CircleCollider2D>();
                    else
                        collider = &object.AddComponent<BoxCollider2D>();
                    collider->SetIsTrigger(index % 4 == 0);
                    m_All.push_back(collider);
                }
                // Called once the colliders exist, so they enter m_Order in the order in which
                // they were added.
                Reregister(object);
            }

            // After a change of the object or its colliders: the registration order the world should
            // keep. A collider that leaves forgets its pairs; one that comes back goes to the end.
            void Reregister(GameObject& object)
            {
                for (const auto& component : object.Components())
                {
                    auto* collider = dynamic_cast<Collider2D*>(component.get());
                    if (!collider) continue;
                    // Compares the model's view with the collider's actual state and acts only
                    // where they differ. Switching off one of an object's two colliders therefore
                    // leaves the other's place in the order and its pairs alone.
                    const bool registered = std::find(m_Order.begin(), m_Order.end(), collider) != m_Order.end();
                    if (registered == collider->IsActiveAndEnabled()) continue;
                    std::erase(m_Order, collider);
                    // Besides forgetting old contacts, this keeps a collider made later at a
                    // reused address from being taken for the one that has gone.
                    std::erase_if(m_Touching, [&](const auto& pair) { return pair.first == collider || pair.second == collider; });
                    if (!registered) m_Order.push_back(collider);
                }
            }

            Scene m_Scene;
            std::vector<std::string> m_Journal;
            std::vector<GameObject*> m_Parents;
            // Holds disabled and inactive colliders as well, so they can be switched on again;
            // only destroyed ones are removed.
            std::vector<Collider2D*> m_All;
            int m_Made = 0;
            std::vector<Collider2D*> m_Order;
            std::set<std::pair<Collider2D*, Collider2D*>> m_Touching;
        };
    }

    TEST(PhysicsBroadphase, PlaneEntersMatchTestingEveryFreshPairThroughEveryKindOfChange)
    {
        ChangingPlane plane(41);
        for (int round = 0; round < 400; ++round)
        {
            // Several changes fall between two steps, so one collider can be altered, switched off
            // and back on before the world looks at it again.
            for (int i = 0; i < 3; ++i) plane.Change();
            const auto [heard, expected] = plane.Step();
            EXPECT_EQ(heard, expected) << "round " << round;
        }
    }

    // Reading stored fields into a live collider changes its shape as a setter does.
    TEST(PhysicsBroadphase, APlaneColliderReadAgainIsSeenByTheNextStep)
    {
        struct Case
        {
            const char* Name;
            // A plain function pointer, which the lambdas convert to because they capture nothing.
            // Each states its return type, since deduction would drop the reference and return a
            // collider by value.
            Collider2D& (*Add)(GameObject& object);
            nlohmann::json Stored;
        };
        // The other circle's near edge lies at x = 2 - 0.25 = 1.75. A radius of 2 or a width of 4
        // reaches x = 2, and the offset moves the box's centre to 1.5, a quarter short of that
        // edge.
        const Case cases[] = {
            {"circle", [](GameObject& o) -> Collider2D& { return o.AddComponent<CircleCollider2D>(); }, {{"m_Radius", 2}}},
            {"box", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
             {{"m_Size", {{"x", 4}, {"y", 1}}}}},
            {"box moved by its offset", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
             {{"m_Offset", {{"x", 1.5}, {"y", 0}}}}},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            std::vector<std::string> journal;
            GameObject& grower = Place(scene, "Grower", {0, 0, 0});
            Collider2D& collider = c.Add(grower);
            grower.AddComponent<Rigidbody2D>();
            GameObject& other = Place(scene, "Other", {2, 0, 0});
            other.AddComponent<CircleCollider2D>().SetRadius(0.25f);
            other.AddComponent<ContactRecorder>(journal);
            // Lets the world take in the original shape first and confirms that nothing touches
            // yet. Without this step the new values would simply be the first ones it sees.
            scene.Step(FRAME);
            ASSERT_TRUE(journal.empty()) << c.Name;
            FromJson(c.Stored, collider);
            scene.Step(FRAME);
            // Only the other object carries a recorder, so a contact that is reported to both
            // sides leaves a single line.
            EXPECT_EQ(journal, (std::vector<std::string>{"Other collision2D Grower"})) << c.Name;
        }
    }
}
