/*
 * Checks which components a shared per-type registry answers for a query point and radius, and
 * when they enter and leave it. The small component types here insert themselves in OnEnable and
 * remove themselves in OnDisable, so a test changes the registry's content by creating, disabling,
 * deactivating or destroying objects. Each query writes its hits into a vector the caller owns, in
 * registration order. The last test runs the same checks against the real Marker and Character
 * components, which register without help from the test.
 */
#include "Tests/Framework/Services/PlatformFixture.h"

#include "Framework/Services/SpatialHash.h"

#include "Framework/Characters/Character.h"
#include "Framework/Common/Marker.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"

#include <limits>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    namespace
    {
        // Registers while enabled, as characters do; sits at its object's position.
        class Walker : public Engine::Component
        {
        protected:
            // Insert and Remove must stay paired on the same Shared() instance. An entry that
            // skipped its Remove would still be found after being disabled.
            void OnEnable() override { SpatialHash<Walker>::Shared().Insert(*this); }
            void OnDisable() override { SpatialHash<Walker>::Shared().Remove(*this); }
        };

        // Answers its own position, as markers do: one unit above its object.
        class Post : public Engine::Component
        {
        public:
            Engine::Vector3 GetPosition() const { return GetTransform().Position() + Engine::Math::Up(); }

        protected:
            void OnEnable() override { SpatialHash<Post>::Shared().Insert(*this); }
            void OnDisable() override { SpatialHash<Post>::Shared().Remove(*this); }
        };

        class SpatialHashTest : public PlatformTest
        {
        protected:
            // The position is set before the component is added, so the entry already stands at
            // its final place when it registers. The object lives in the fixture's scene, and the
            // returned reference is valid only while that object is.
            template <class T>
            T& Make(const std::string& name, const Engine::Vector3& position)
            {
                Engine::GameObject& object = m_Scene.CreateGameObject(name);
                object.GetTransform().SetPosition(position);
                return object.AddComponent<T>();
            }

            // Keeps the order of the hits, so comparing the names checks the order of the answer
            // as well as its content.
            template <class T>
            static std::vector<std::string> Names(const std::vector<T*>& found)
            {
                std::vector<std::string> names;
                for (const T* entry : found) names.push_back(entry->GetGameObject().Name());
                return names;
            }
        };
    }

    TEST_F(SpatialHashTest, AQueryAnswersTheEntriesWithinTheRadiusBoundaryIncludedInRegistrationOrder)
    {
        // Registered out of distance order.
        Make<Walker>("z3", {0.0f, 0.0f, 3.0f});
        Make<Walker>("origin", {0.0f, 0.0f, 0.0f});
        // Its distance is sqrt(9 + 16) = 5, so it lies exactly on the boundary of the radius 5
        // case.
        Make<Walker>("far5", {-3.0f, 4.0f, 0.0f});
        Make<Walker>("x1", {1.0f, 0.0f, 0.0f});
        Make<Walker>("y2", {0.0f, 2.0f, 0.0f});
        struct Case
        {
            float Radius;
            std::vector<std::string> Expected;
        };
        // The pair 2.999 and 3 pins the boundary: z3, at distance 3, is missing from the first and
        // leads the second, because it was registered first. The radius of -1 must find nothing; a
        // comparison of squares alone would turn it into 1 and answer origin and x1.
        const std::vector<Case> cases = {
            {0.0f, {"origin"}},
            {1.0f, {"origin", "x1"}},
            {2.999f, {"origin", "x1", "y2"}},
            {3.0f, {"z3", "origin", "x1", "y2"}},
            {5.0f, {"z3", "origin", "far5", "x1", "y2"}},
            {-1.0f, {}},
            {std::numeric_limits<float>::quiet_NaN(), {}},
        };
        // One list serves all cases, so the two empty answers at the end also show that the five
        // hits of the radius 5 case were cleared.
        std::vector<Walker*> found;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Radius);
            SpatialHash<Walker>::Shared().Find(Engine::Math::Zero(), c.Radius, found);
            EXPECT_EQ(Names(found), c.Expected);
        }
    }

    TEST_F(SpatialHashTest, AQueryClearsTheCallersListAndReusesItsRoom)
    {
        Walker& near = Make<Walker>("near", {1.0f, 0.0f, 0.0f});
        Walker& far = Make<Walker>("far", {9.0f, 0.0f, 0.0f});
        // Stale content on purpose: far is 9 units away, outside the radius of 2, so a leftover
        // pointer would show up in the comparison.
        std::vector<Walker*> found{&far, &far, &far};
        // Reserving comes before the storage pointer is taken, since growing the vector may move
        // its buffer.
        found.reserve(8);
        const Walker* const* storage = found.data();
        SpatialHash<Walker>::Shared().Find({0.0f, 0.0f, 0.0f}, 2.0f, found);
        EXPECT_EQ(found, (std::vector<Walker*>{&near}));
        EXPECT_EQ(found.data(), storage) << "no allocation while the list has room";
        EXPECT_EQ(found.capacity(), 8u);

        // A radius of 20 covers both walkers, so only the exception passed as the last argument
        // can keep near out.
        SpatialHash<Walker>::Shared().Find({0.0f, 0.0f, 0.0f}, 20.0f, found, &near);
        EXPECT_EQ(found, (std::vector<Walker*>{&far})) << "the excepted entry is left out";
        EXPECT_EQ(SpatialHash<Walker>::PositionOf(far), Engine::Vector3(9.0f, 0.0f, 0.0f));
    }

    TEST_F(SpatialHashTest, EntriesCountOnlyWhileEnabledAndAlive)
    {
        Walker& a = Make<Walker>("a", {0.0f, 0.0f, 0.0f});
        Walker& b = Make<Walker>("b", {0.0f, 0.0f, 1.0f});
        Walker& c = Make<Walker>("c", {0.0f, 0.0f, 2.0f});
        std::vector<Walker*> found;
        // Three different ways out of the registry, with no step before the query: the answer must
        // be right within the same frame.
        a.SetEnabled(false);
        b.GetGameObject().SetActive(false);
        Engine::Object::Destroy(&c.GetGameObject());
        SpatialHash<Walker>::Shared().Find(Engine::Math::Zero(), 10.0f, found);
        EXPECT_TRUE(found.empty()) << "disabled, deactivated and destroyed entries are not found";
        a.SetEnabled(true);
        SpatialHash<Walker>::Shared().Find(Engine::Math::Zero(), 10.0f, found);
        EXPECT_EQ(Names(found), (std::vector<std::string>{"a"}));
        EXPECT_TRUE(SpatialHash<Walker>::Shared().Contains(a));
        // The count is read after a step, once the frame has moved past the destruction of c. Only
        // a, which was enabled again, remains.
        Step();
        EXPECT_EQ(SpatialHash<Walker>::Shared().Count(), 1u);
    }

    TEST_F(SpatialHashTest, AKindWithItsOwnPositionIsMeasuredThere)
    {
        Make<Post>("post", {0.0f, 0.0f, 0.0f});
        std::vector<Post*> found;
        // The post stands at (0, 1, 0). Measured at its object it would be 2 away and missed here,
        // while the second query, at (0, -1, 0) with radius 1.5, would wrongly find it: the object
        // is 1 away but the post is 2.
        SpatialHash<Post>::Shared().Find({0.0f, 2.0f, 0.0f}, 1.0f, found);
        EXPECT_EQ(Names(found), (std::vector<std::string>{"post"})) << "one unit above its object, so 1 from (0, 2, 0)";
        SpatialHash<Post>::Shared().Find({0.0f, -1.0f, 0.0f}, 1.5f, found);
        EXPECT_TRUE(found.empty());
    }

    TEST_F(SpatialHashTest, EnabledMarkersAndCharactersRegisterThemselvesAndLeaveWhenDisabled)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Post");
        object.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        Marker& marker = object.AddComponent<Marker>();
        // The offset changes after the marker has registered, and the query must still see it: the
        // point becomes (2, 0, 1), exactly 1 from the query point.
        marker.SetOffset({0.0f, 0.0f, 1.0f});
        std::vector<Marker*> markers;
        SpatialHashMarkers::Shared().Find({2.0f, 0.0f, 2.0f}, 1.0f, markers);
        EXPECT_EQ(markers, (std::vector<Marker*>{&marker})) << "the marker's point is its object moved by its offset";
        marker.SetEnabled(false);
        EXPECT_FALSE(SpatialHashMarkers::Shared().Contains(marker));

        Engine::GameObject& hero = m_Scene.CreateGameObject("Hero");
        hero.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        auto& character = hero.AddComponent<Characters::Character>();
        std::vector<Characters::Character*> characters;
        SpatialHashCharacters::Shared().Find(Engine::Math::Zero(), 3.0f, characters);
        EXPECT_EQ(characters, (std::vector<Characters::Character*>{&character})) << "a character is measured at its object";
        // The next query uses a radius of 100, so distance cannot be the reason that the hero at 3
        // units is missing.
        hero.SetActive(false);
        SpatialHashCharacters::Shared().Find(Engine::Math::Zero(), 100.0f, characters);
        EXPECT_TRUE(characters.empty());
    }
}
