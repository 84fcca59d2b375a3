/*
 * Checks touch input at three levels: the slots of the touchscreen, the pointer events sent to
 * areas of the UI, and input actions bound to the screen. Press, Move and Release tell the screen
 * what the fingers do, and scene.Step then brings the slots up to date and delivers the events.
 * The fixture attaches a screen and lets all areas write to one log, which makes the order of
 * events across areas visible. Input actions read the current touchscreen and pass each value
 * through a chain of processors.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Touchscreen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
    namespace
    {
        constexpr float FRAME = 1.0f / 64.0f;

        class PointerLog final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler
        {
        public:
            // Borrowed from the fixture. Area sets it as soon as the component is added, and Write
            // relies on that.
            std::vector<std::string>* Log = nullptr;
            void OnPointerDown(PointerEventData& e) override { Write("down", e); }
            void OnDrag(PointerEventData& e) override { Write("drag", e); }
            void OnPointerUp(PointerEventData& e) override { Write("up", e); }

        private:
            // Makes one line per event, such as "Front down 0 160,160": object, event, pointer id
            // and position. The position is cut to whole numbers, so the tests can compare exact
            // strings.
            void Write(const char* what, const PointerEventData& e)
            {
                Log->push_back(GetGameObject().Name() + " " + what + " " + std::to_string(e.PointerId) + " " +
                               std::to_string(static_cast<int>(e.Position.x)) + "," + std::to_string(static_cast<int>(e.Position.y)));
            }
        };

        class TouchInputTest : public ::testing::Test
        {
        protected:
            // Gives every test slots 0 to 3.
            void SetUp() override { screen().Attach(4); }
            Touchscreen& screen() { return scene.Service<Touchscreen>(); }

            // Creates an object that logs the pointer events inside its rectangle. A center of
            // (150,150) and a size of (100,100) cover 100 to 200 on both axes. Where areas
            // overlap, the one created later lies on top in these tests.
            GameObject& Area(const std::string& name, Vector2 center, Vector2 size)
            {
                GameObject& object = scene.CreateGameObject(name);
                object.GetTransform().SetPosition({center.x, center.y, 0.0f});
                object.AddComponent<RectTransform>().SetSizeDelta(size);
                object.AddComponent<PointerLog>().Log = &log;
                return object;
            }

            Scene scene;
            std::vector<std::string> log;
        };

        TEST_F(TouchInputTest, SlotsKeepTheirLastPositionAndTheirDeltaIsOneFramesTravel)
        {
            screen().Press(1, {100, 100});
            scene.Step(FRAME);
            EXPECT_EQ(screen().Slots()[1].Phase, TouchPhase::Began);
            EXPECT_EQ(screen().TouchCount(), 1u);
            screen().Move(1, {110, 100});
            // Two moves in one frame add up: from (100,100) to (130,90) the delta is (30,-10), not
            // the (20,-10) of the last move alone.
            screen().Move(1, {130, 90});
            scene.Step(FRAME);
            EXPECT_EQ(screen().Slots()[1].Delta, Vector2(30, -10));
            scene.Step(FRAME);
            EXPECT_EQ(screen().Slots()[1].Delta, Vector2(0, 0)) << "no move this frame";
            screen().Release(1);
            scene.Step(FRAME);
            scene.Step(FRAME);
            EXPECT_EQ(screen().TouchCount(), 0u);
            EXPECT_EQ(screen().Slots()[1].Position, Vector2(130, 90)) << "a lifted slot keeps its last position";
            EXPECT_EQ(screen().ActiveTouch(0), nullptr);
            // Four slots are attached, so 4 is the first number out of range.
            EXPECT_THROW(screen().Press(4, {0, 0}), ArgumentOutOfRange);
        }

        TEST_F(TouchInputTest, ActiveTouchesAreTheFingersDownInSlotOrder)
        {
            screen().Press(3, {30, 0});
            screen().Press(0, {10, 0});
            scene.Step(FRAME);
            ASSERT_EQ(screen().TouchCount(), 2u);
            // The index counts the pressed slots in slot order. Slot 0 comes first although slot 3
            // was pressed before it, and index 1 is slot 3.
            EXPECT_EQ(screen().ActiveTouch(0)->Position.x, 10.0f);
            EXPECT_EQ(screen().ActiveTouch(1)->Position.x, 30.0f);
        }

        TEST_F(TouchInputTest, ADownGoesToTheTopmostAreaAndItsDragsAndUpFollowIt)
        {
            Area("Back", {100, 100}, {200, 200});
            Area("Front", {150, 150}, {100, 100});
            screen().Press(0, {160, 160});
            // (20,20) lies in Back alone, whereas (160,160) lies in both areas and goes to Front.
            screen().Press(1, {20, 20});
            scene.Step(FRAME);
            // The finger leaves the front area but its drag and up still go there.
            screen().Move(0, {20, 160});
            // The move and the release fall in the same frame. Neither may swallow the other: the
            // drag comes first, then the up at the new position.
            screen().Release(0);
            screen().Release(1);
            scene.Step(FRAME);
            const std::vector<std::string> expected = {"Front down 0 160,160", "Back down 1 20,20", "Front drag 0 20,160",
                                                       "Front up 0 20,160", "Back up 1 20,20"};
            EXPECT_EQ(log, expected);
        }

        TEST_F(TouchInputTest, APressOnASlotStillInContactLiftsTheOldFingerFirst)
        {
            Area("Back", {100, 100}, {200, 200});
            Area("Front", {150, 150}, {100, 100});
            screen().Press(0, {160, 160});
            scene.Step(FRAME);
            // The same slot goes down again elsewhere without an up between: the old press ends first, so
            // its area is not left holding a finger that is gone.
            screen().Press(0, {20, 20});
            scene.Step(FRAME);
            EXPECT_EQ(screen().TouchCount(), 1u);
            EXPECT_EQ(screen().Slots()[0].Phase, TouchPhase::Began);
            // The up that ends the old press carries the old position, 160,160, and comes before
            // the new down, though both arrive in the same frame.
            const std::vector<std::string> expected = {"Front down 0 160,160", "Front up 0 160,160", "Back down 0 20,20"};
            EXPECT_EQ(log, expected);
        }

        TEST_F(TouchInputTest, ADownOutsideEveryAreaOrOnAnInactiveOneIsDropped)
        {
            GameObject& area = Area("Area", {100, 100}, {50, 50});
            area.SetActive(false);
            screen().Press(0, {100, 100});
            screen().Press(1, {400, 400});
            scene.Step(FRAME);
            // Slot 0 was pressed on the inactive area and slot 1 outside it. Moving slot 0 shows
            // that a dropped down does not come back later as a drag.
            screen().Move(0, {101, 100});
            scene.Step(FRAME);
            EXPECT_TRUE(log.empty());
        }

        TEST(InputActionTest, TheProcessingChainAppliesInOrderAndUnknownProcessorsAreNamed)
        {
            const auto chain = InputProcessors::Parse("InvertVector2(invertX=false,invertY=true), ScaleVector2(x=3,y=2)");
            ASSERT_EQ(chain.size(), 2u);
            Vector2 value{1, 1};
            // Each processor takes the result of the one before: (1,1) becomes (1,-1), then
            // (3,-2).
            for (const auto& processor : chain) value = processor->Process(value);
            EXPECT_EQ(value, Vector2(3, -2));
            // An empty string is valid and means no processors.
            EXPECT_EQ(InputProcessors::Parse("").size(), 0u);
            try
            {
                // The valid first entry must not hide the unknown second one, whose name has to
                // appear in the message.
                InputProcessors::Parse("ScaleVector2(x=1),Wobble");
                FAIL() << "an unknown processor was accepted";
            }
            catch (const ArgumentError& error)
            {
                EXPECT_NE(std::string(error.what()).find("Wobble"), std::string::npos);
            }
            // The closing bracket is left off, which is refused rather than read as if it were
            // there.
            EXPECT_THROW(InputProcessors::Parse("ScaleVector2(x=1"), ArgumentError);
        }

        TEST(InputActionTest, AnActionReadsItsLargestBindingOnlyWhileEnabledAndNeverAfterDispose)
        {
            Scene scene;
            Touchscreen& touchscreen = scene.Service<Touchscreen>();
            touchscreen.Attach(2);
            touchscreen.Press(0, {40, 50});
            scene.Step(FRAME);
            // From (40,50) to (43,46) the finger travels (3,-4).
            touchscreen.Move(0, {43, 46});
            scene.Step(FRAME);

            InputAction action("Look", InputActionType::Value);
            // Bindings are compared after their processors have run. The position gives (4.3,4.6),
            // of length about 6.3, and the delta (30,-40), of length 50, so the delta wins
            // although the raw position is far larger.
            action.AddBinding("<Touchscreen>/position", "", "ScaleVector2(x=0.1,y=0.1)", "");
            action.AddBinding("<Touchscreen>/delta", "", "ScaleVector2(x=10,y=10)", "");
            EXPECT_EQ(action.ReadValueVector2(), Vector2(0, 0)) << "disabled";
            action.Enable();
            EXPECT_EQ(action.ReadValueVector2(), Vector2(30, -40)) << "the delta binding is the larger";
            action.Dispose();
            // Enabling a disposed action is quietly ignored, while adding a binding to it throws.
            action.Enable();
            EXPECT_FALSE(action.Enabled());
            EXPECT_EQ(action.ReadValueVector2(), Vector2(0, 0));
            EXPECT_THROW(action.AddBinding("<Touchscreen>/delta", "", "", ""), InvalidOperation);
        }

        TEST(InputActionTest, WithoutATouchscreenTheBindingsAnswerNothing)
        {
            // The touchscreen service is not requested from this scene, so there is no current
            // screen. One that lingered from an earlier scene would make this test fail.
            Scene scene;
            InputAction action("Look", InputActionType::Value);
            action.AddBinding("<Touchscreen>/delta", "", "", "");
            action.Enable();
            EXPECT_EQ(Touchscreen::Current(), nullptr);
            EXPECT_EQ(action.ReadValueVector2(), Vector2(0, 0));
        }
    }
}
