/*
 * Checks the two instructions that collect characters or markers within a range of distances and
 * store their objects in a list variable. Each test places objects at known distances from an
 * origin, runs an instruction with that origin as its Args, and reads the names back from the list
 * on the same object. An object counts when its distance is greater than the minimum and no
 * greater than the maximum. The last test looks inside the instruction to see that its working
 * lists keep their memory between runs.
 */
#include "Tests/ScriptingNodes/ScriptingNodesFixture.h"

#include "ScriptingNodes/Instructions/Variables/InstructionVariablesCollectOptimized.h"

#include "Framework/Characters/Character.h"
#include "Framework/Common/Marker.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Variables/CollectorListVariable.h"
#include "Framework/Variables/LocalListVariables.h"
#include "Framework/Variables/Values.h"

namespace ScriptingNodesTesting
{
    namespace
    {
        using Runtime::Common::Args;
        using Runtime::Common::GetPositionSelf;
        using Runtime::Common::PropertyGetDecimal;
        using Runtime::VisualScripting::InstructionVariablesCollectCharactersOptimized;
        using Runtime::VisualScripting::InstructionVariablesCollectMarkersOptimized;
        using Runtime::Variables::CollectorListVariable;
        using Runtime::Variables::LocalListVariables;
        using Lines = std::vector<std::string>;

        // An origin object carrying the list the collectors fill, and entries along the x axis.
        class CollectTest : public ScriptingNodesTest
        {
        protected:
            void SetUp() override
            {
                // Comes first, because the lines below use the scene inherited from the base
                // fixture.
                ScriptingNodesTest::SetUp();
                origin = &m_Scene.CreateGameObject("Origin");
                // The list is typed for game objects, which is how Stored() reads its entries
                // back.
                list = &origin->AddComponent<LocalListVariables>(Runtime::Variables::ValueGameObject::TYPE_ID);
            }

            Engine::GameObject& Place(const std::string& name, float x)
            {
                Engine::GameObject& object = m_Scene.CreateGameObject(name);
                object.GetTransform().SetPosition({x, 0.0f, 0.0f});
                return object;
            }

            // Measures from the object in the Args and names no other, so a test has to run the
            // result with Args(origin) for the distances to hold.
            template <class T>
            T Make(double minRadius, double maxRadius) const
            {
                return T(GetPositionSelf::Create(), PropertyGetDecimal(minRadius), PropertyGetDecimal(maxRadius),
                         CollectorListVariable());
            }

            Lines Stored() const
            {
                Lines names;
                for (int32_t i = 0; i < list->Count(); ++i)
                {
                    const Engine::GameObject* object = list->Get(i).GetGameObject();
                    // An entry without an object becomes "none", so it fails as a readable
                    // mismatch and is not dereferenced.
                    names.push_back(object ? object->Name() : "none");
                }
                return names;
            }

            // Neither pointer owns anything; both refer to objects that live in m_Scene.
            Engine::GameObject* origin = nullptr;
            LocalListVariables* list = nullptr;
        };

        TEST_F(CollectTest, CharactersBeyondTheMinimumAndWithinTheMaximumRadiusAreStoredInOrder)
        {
            // Naming std::pair once settles the element type, which the bare braces after it could
            // not do by themselves.
            for (auto [name, x] : {std::pair{"AtOrigin", 0.0f}, {"AtOne", 1.0f}, {"AtTwo", 2.0f}, {"AtFive", 5.0f}, {"AtSix", 6.0f}})
                Place(name, x).AddComponent<Runtime::Characters::Character>();
            struct Case
            {
                double Min;
                double Max;
                Lines Expected;
            };
            // All cases share the five characters and the one list, so each run must also replace
            // what the run before it stored. The last one shows this best: no distance is at most
            // -1, so AtFive and AtSix from the third case have to be gone.
            const Case cases[] = {
                {0.0, 5.0, {"AtOne", "AtTwo", "AtFive"}}, // the one at the origin is not beyond 0
                {1.0, 5.0, {"AtTwo", "AtFive"}},          // nor the one exactly at the minimum
                {2.5, 10.0, {"AtFive", "AtSix"}},
                {0.0, -1.0, {}},
            };
            for (const Case& c : cases)
            {
                auto instruction = Make<InstructionVariablesCollectCharactersOptimized>(c.Min, c.Max);
                EXPECT_TRUE(instruction.Run(Args(origin)).IsCompletedSuccessfully());
                EXPECT_EQ(Stored(), c.Expected) << "between " << c.Min << " and " << c.Max;
            }
        }

        TEST_F(CollectTest, MarkersAreMeasuredAtTheirMarkedPoint)
        {
            Place("Near", 3.0f).AddComponent<Runtime::Common::Marker>();
            // The offset puts the marked point at 10 - 8 = 2, inside the radius of 5, while the
            // object itself stands outside it at 10.
            Place("Far", 10.0f).AddComponent<Runtime::Common::Marker>().SetOffset({-8.0f, 0.0f, 0.0f});
            // At distance 0 it is not beyond the minimum of 0, so it is left out.
            Place("Centre", 0.0f).AddComponent<Runtime::Common::Marker>();
            // Near enough to count, but it bears a Character and no Marker.
            Place("Hero", 1.0f).AddComponent<Runtime::Characters::Character>();
            auto instruction = Make<InstructionVariablesCollectMarkersOptimized>(0.0, 5.0);
            instruction.Run(Args(origin));
            // Far's point is nearer than Near's, 2 against 3, yet it comes second: the result
            // follows the order of creation and is not sorted by distance.
            EXPECT_EQ(Stored(), (Lines{"Near", "Far"}));
        }

        TEST_F(CollectTest, RunsReuseTheSameListsEmptiedAndRefilled)
        {
            Engine::GameObject& moving = Place("Moving", 2.0f);
            moving.AddComponent<Runtime::Characters::Character>();
            for (auto [name, x] : {std::pair{"A", 1.0f}, {"B", 3.0f}, {"C", 4.0f}})
                Place(name, x).AddComponent<Runtime::Characters::Character>();
            // One instruction serves both runs, since the lists whose memory is compared belong to
            // it.
            auto instruction = Make<InstructionVariablesCollectCharactersOptimized>(0.0, 5.0);
            instruction.Run(Args(origin));
            EXPECT_EQ(Stored(), (Lines{"Moving", "A", "B", "C"}));
            // Noted after the first run has filled the lists with four objects. The second run
            // needs room for three, so it has no cause to allocate again and the addresses must
            // stay the same.
            const auto* buffer = instruction.Lists().Buffer().data();
            const auto* results = instruction.Lists().Results().data();
            const size_t capacity = instruction.Lists().Buffer().capacity();

            // At 50 the object is far outside the maximum of 5, so the next run must drop it.
            moving.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
            instruction.Run(Args(origin));
            EXPECT_EQ(Stored(), (Lines{"A", "B", "C"})) << "the list variable holds this run's objects only";
            EXPECT_EQ(instruction.Lists().Buffer().data(), buffer) << "emptied in place, not replaced";
            EXPECT_EQ(instruction.Lists().Results().data(), results);
            EXPECT_EQ(instruction.Lists().Buffer().capacity(), capacity);
            EXPECT_EQ(instruction.Lists().Buffer().size(), 3u);
        }
    }
}
