/*
 * Drives the fixture's touchscreen frame by frame and checks what the touch input values answer:
 * which finger a screen region picks, how its travel is signed, and what is read when no
 * touchscreen is there. Fingers presses, steps and moves, and the test steps once more before it
 * reads. Values are made directly, by registered name or from JSON through a slot, so the names
 * given in RegisterTouchControls are exercised along with the regions.
 */
#include "Tests/TouchControls/TouchFixture.h"

#include "TouchControls/FullTouch/FullTouch.h"
#include "TouchControls/HalfLeft/HalfLeft.h"
#include "TouchControls/HalfRight/HalfRight.h"
#include "TouchControls/SafeTouch/SafeTouch.h"

#include "Framework/Input/InputProcessorsScreen.h"
#include "Framework/Input/InputSlotVector2.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Veltrane::Runtime::Common::TouchTesting
{
    namespace
    {
        using Engine::Vector2;

        // Creates a value from its registered name. A missing name is reported with EXPECT_NE
        // because the ASSERT macros need a function returning void; the null pointer then still
        // reaches the caller, which has to check it before use.
        std::unique_ptr<TInputValueVector2> Make(const std::string& name)
        {
            auto value = Engine::TypeRegistry::Instance().Create<TInputValueVector2>(name);
            EXPECT_NE(value, nullptr) << name;
            return value;
        }

        class TouchInputValueTest : public TouchFixture
        {
        protected:
            struct Finger
            {
                // Decides who answers when two fingers share a region: the values take the lowest
                // matching slot.
                int32_t Slot;
                Vector2 At;
                Vector2 Travel;
            };
            // Puts each finger down, then, in the next frame, moves each by its travel to its position.
            void Fingers(std::initializer_list<Finger> fingers)
            {
                // A finger at {540, 500} with a travel of {2, 1} is pressed at {538, 499}, so the
                // later move ends exactly on At.
                for (const Finger& f : fingers) Touch().Press(f.Slot, f.At - f.Travel);
                // Puts press and move into separate frames, so that the move counts as travel from
                // the pressed position.
                Step();
                for (const Finger& f : fingers) Touch().Move(f.Slot, f.At);
            }
        };

        // Each row places one finger on or beside an edge and lists the regions that must see it.
        // Safe is the right half plus the upper part of the left half; since the comparisons are
        // strict, x = 540 belongs to neither half.
        TEST_F(TouchInputValueTest, RegionsSplitAnOddScreenAtItsWholeHalvesWithStrictEdges)
        {
            // 1081 x 721 gives W2 = 540 and H2 = 360.
            scene.Service<Engine::Screen>().SetSize(1081, 721);
            struct Case
            {
                Vector2 Position;
                bool Left, Right, Safe;
            };
            const std::vector<Case> cases = {
                {{540, 500}, false, false, false}, // on the middle line: neither half
                {{539, 0}, true, false, false},
                {{541, 0}, false, true, true},     // right half, any height
                {{539, 361}, true, false, true},   // upper left
                {{539, 360}, true, false, false},  // the lower-left quarter's upper edge
                {{0, 0}, true, false, false},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(::testing::Message() << "touch at " << c.Position.x << ", " << c.Position.y);
                // The row {541, 0} is pressed at {539, -1}, left of the middle, yet must answer as
                // right: the region is judged by where the finger is now, not by where it landed.
                Fingers({{0, c.Position, {2, 1}}});
                Step();
                const Vector2 travel{2, 1};
                const Vector2 none{0, 0};
                EXPECT_EQ(InputValueVector2FullTouchUlvano().Read(), travel);
                EXPECT_EQ(InputValueVector2HalfLeftUlvano().Read(), c.Left ? travel : none);
                EXPECT_EQ(InputValueVector2HalfRightUlvano().Read(), c.Right ? travel : none);
                EXPECT_EQ(InputValueVector2HalfRightAndHalfLeftHeightUlvano().Read(), c.Safe ? travel : none);
                // Lifting slot 0 and stepping lets the next row begin with a fresh press in the
                // same slot.
                Touch().Release(0);
                Step();
            }
        }

        TEST_F(TouchInputValueTest, TheFirstSlotInTheRegionAnswersLiftedOrNot)
        {
            Fingers({{0, {100, 100}, {1, 2}}, {1, {1500, 100}, {3, 4}}});
            Step();
            EXPECT_EQ(InputValueVector2HalfLeftUlvano().Read(), Vector2(1, 2));
            EXPECT_EQ(InputValueVector2HalfRightUlvano().Read(), Vector2(3, 4));
            // Both slots lie in the full region; the lower one wins and the travels are not added
            // up.
            EXPECT_EQ(InputValueVector2FullTouchUlvano().Read(), Vector2(1, 2));

            // Slot 0 lifts in the left half; slot 2 moves there. The stale slot 0 still wins, with its
            // travel as the touchscreen reports it (none now).
            Touch().Release(0);
            Touch().Press(2, {195, 195});
            Step();
            Touch().Move(2, {200, 200});
            Step();
            // Slot 2 travelled {5, 5} in this frame, so a zero here shows that the search stopped
            // at slot 0 and did not go on to the moving finger.
            EXPECT_EQ(InputValueVector2HalfLeftUlvano().Read(), Vector2(0, 0));
            EXPECT_EQ(InputValueVector2FullTouchUlvano().Read(), Vector2(0, 0));
            EXPECT_EQ(InputValueVector2HalfRightUlvano().Read(), Vector2(0, 0)) << "slot 1 stands still this frame";
        }

        TEST_F(TouchInputValueTest, TheSixteenClassesBuiltByNameGiveTheirRegionsSlotWithTheirSigns)
        {
            // Slot 0 in the upper right: Full, Half-Right and Safe read it; slot 1 in the lower left: Half-Left.
            Fingers({{0, {1500, 900}, {3, 5}}, {1, {100, 100}, {7, 11}}});
            Step();
            // The four components differ, so a wrong slot, swapped axes or a missing sign change
            // each give a different vector.
            const Vector2 right{3, 5};
            const Vector2 left{7, 11};
            struct Case
            {
                const char* Name;
                Vector2 Expected;
            };
            // The suffix for both axes negated differs by region: YZ for full, XY for the halves,
            // InvertXY for safe. The strings are registry keys and have to match exactly.
            const std::vector<Case> cases = {
                {"InputValueVector2FullTouchUlvano", right},
                {"InputValueVector2FullTouchUlvanoX", {-3, 5}},
                {"InputValueVector2FullTouchUlvanoY", {3, -5}},
                {"InputValueVector2FullTouchUlvanoYZ", {-3, -5}},
                {"InputValueVector2HalfLeftUlvano", left},
                {"InputValueVector2HalfLeftUlvanoX", {-7, 11}},
                {"InputValueVector2HalfLeftUlvanoY", {7, -11}},
                {"InputValueVector2HalfLeftUlvanoXY", {-7, -11}},
                {"InputValueVector2HalfRightUlvano", right},
                {"InputValueVector2HalfRightUlvanoX", {-3, 5}},
                {"InputValueVector2HalfRightUlvanoY", {3, -5}},
                {"InputValueVector2HalfRightUlvanoXY", {-3, -5}},
                {"InputValueVector2HalfRightAndHalfLeftHeightUlvano", right},
                {"InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertX", {-3, 5}},
                {"InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertY", {3, -5}},
                {"InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertXY", {-3, -5}},
            };
            for (const Case& c : cases)
            {
                auto value = Make(c.Name);
                // Make only records a failure; this stops the test before a null value is
                // dereferenced.
                ASSERT_NE(value, nullptr);
                value->OnStartup();
                EXPECT_EQ(value->Read(), c.Expected) << c.Name;
                value->OnDispose();
            }
            // One entry stands for the catalogue texts: its title and category must equal the
            // strings passed to RegisterNode for this class.
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find("InputValueVector2HalfRightUlvanoXY");
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Info().Title, "Half-Right Touch For Mobile (Invert X and Y)");
            EXPECT_EQ(record->Info().Category, "Ulvano/Camera/Half-Right/Half-Right Touch For Mobile (Invert X and Y)");
        }

        TEST_F(TouchInputValueTest, WithoutATouchscreenTheFallbackActionAnswersAndIsReleasedOnDispose)
        {
            Touch().Detach();
            InputValueVector2HalfLeftUlvanoXY value;
            value.OnStartup();
            ASSERT_NE(value.InputAction(), nullptr);
            EXPECT_EQ(value.InputAction()->Name(), "Half-Left Touch For Mobile") << "the inverted members share the plain name";
            EXPECT_TRUE(value.InputAction()->Enabled());
            EXPECT_EQ(value.InputAction()->BindingCount(), 2u);
            EXPECT_EQ(value.Read(), Vector2(0, 0)) << "no device answers the bindings";
            value.OnDispose();
            EXPECT_EQ(value.InputAction(), nullptr) << "a disposed value makes no new action";
            // Reading after disposal must stay possible and give zero, with neither device nor
            // action.
            EXPECT_EQ(value.Read(), Vector2(0, 0));
        }

        TEST_F(TouchInputValueTest, TheFallbackChainNegatesYScalesAndDividesAndAnswersZeroForAZeroDivisor)
        {
            const auto chain = Engine::InputProcessors::Parse(TouchRegions::FALLBACK_PROCESSORS);
            // Feeds the output of one processor into the next, so the order in the parsed text
            // matters.
            auto run = [&chain](Vector2 value) {
                for (const auto& processor : chain) value = processor->Process(value);
                return value;
            };
            // Before the first frame the unscaled frame time is 0.
            EXPECT_EQ(run({64, 64}), Vector2(0, 0));
            Step();
            const Vector2 speed = run({640, 360});
            // On a 1920 x 1080 screen, 640 / 1920 and 360 / 1080 are both one third, so the factor
            // 3 leaves 1 / FRAME on x and -1 / FRAME on y.
            EXPECT_FLOAT_EQ(speed.x, 3.0f * 640.0f / 1920.0f / FRAME);
            EXPECT_FLOAT_EQ(speed.y, -3.0f * 360.0f / 1080.0f / FRAME);
            // A width of 0 makes just the x divisor zero: x must become 0 and not infinity, while
            // y still divides by 1080.
            scene.Service<Engine::Screen>().SetSize(0, 1080);
            const Vector2 flat = run({640, 360});
            EXPECT_EQ(flat.x, 0.0f);
            EXPECT_TRUE(std::isfinite(flat.y));
        }

        TEST_F(TouchInputValueTest, AStoredSlotMakesItsValueByClassNameAndAnUnknownClassIsNamed)
        {
            Fingers({{0, {100, 800}, {2, 3}}});
            Step();
            InputSlotVector2 slot;
            // The $type text picks the class from the registry; the last argument is the source
            // name that the error below has to mention.
            Engine::FromJson(Engine::ParseJson(R"({"m_Input": {"$type": "InputValueVector2HalfLeftUlvanoXY"}})"), slot, "Scenes/Touch.json");
            slot.OnStartup();
            EXPECT_EQ(slot.Read(), Vector2(-2, -3));
            try
            {
                InputSlotVector2 bad;
                // The YZ ending exists for the full region, not for half-left, so this name is not
                // registered.
                Engine::FromJson(Engine::ParseJson(R"({"m_Input": {"$type": "InputValueVector2HalfLeftUlvanoYZ"}})"), bad, "Scenes/Touch.json");
                ADD_FAILURE() << "an unknown class was read";
            }
            catch (const Engine::SerializationError& error)
            {
                const std::string message = error.what();
                EXPECT_NE(message.find("Scenes/Touch.json"), std::string::npos) << message;
                EXPECT_NE(message.find("/m_Input"), std::string::npos) << message;
                EXPECT_NE(message.find("InputValueVector2HalfLeftUlvanoYZ"), std::string::npos) << message;
            }
        }

        TEST_F(TouchInputValueTest, ASlotStartsUpdatesAndDisposesItsValueOnceAndReadsZeroAfter)
        {
            Fingers({{0, {100, 100}, {4, 4}}});
            Step();
            InputSlotVector2 slot(Make("InputValueVector2HalfLeftUlvano"));
            slot.OnStartup();
            slot.OnUpdate();
            EXPECT_EQ(slot.Read(), Vector2(4, 4));
            slot.OnDispose();
            slot.OnStartup();
            EXPECT_TRUE(slot.Disposed());
            // No frame has passed since {4, 4} was read, so a value still in use would answer that
            // again; zero shows that the second startup did not bring it back.
            EXPECT_EQ(slot.Read(), Vector2(0, 0));
        }
    }
}
