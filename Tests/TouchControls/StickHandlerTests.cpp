/*
 * Checks the floating touch sticks, the drag-force button and the pinch zoom against a stepped
 * scene. Input arrives in two ways: fingers on the touchscreen, which take effect at the next Step
 * and set the touch count, and pointer events passed straight to a handler. The orbit and zoom
 * tests share one rule that decides from the player's movement and the number of touches whether a
 * gesture orbits or pinches. The drag-force tests read the label and count the raised events,
 * while the pinch tests read the level of a zoom system that the camera owns.
 */
#include "Tests/TouchControls/TouchFixture.h"

#include "TouchControls/ButtonMoveHandle.h"
#include "TouchControls/UlvanoStickHandlers.h"
#include "TouchControls/UlvanoZoomInstruction.h"

#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Cameras/ShotSystemZoom.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/Culture.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/UI/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrane::Runtime::Common::TouchTesting
{
    namespace
    {
        using Engine::Vector2;

        // Makes an event for calling a handler directly. It puts no finger on the touchscreen, so
        // tests that depend on the touch count must press fingers as well.
        Engine::PointerEventData At(float x, float y) { return Engine::PointerEventData{{x, y}, {0, 0}, 0}; }

        // Puts `count` fingers down in the lower left, one per slot.
        void PressFingers(Engine::Touchscreen& touch, int count)
        {
            // Slot i lands at x = 10 + 10 * i, so four fingers stand at 10, 20, 30 and 40. The
            // count must fit the attached slots, and a Step has to follow before the press is
            // seen.
            for (int i = 0; i < count; ++i) touch.Press(i, {10.0f + 10.0f * static_cast<float>(i), 10.0f});
        }

        using StickHandlerTest = TouchFixture;

        TEST_F(StickHandlerTest, TheMovementStickFloatsUnderTheFingerAndFollowsItsOffsetUntilItLifts)
        {
            auto& handler = MakeStickArea<UlvanoCharacterMovementHandler>();
            (void)handler;
            // The fixture creates the surface active, so it is hidden first; otherwise the check
            // after the press would pass without the handler doing anything.
            surfaceObject->SetActive(false);
            Touch().Press(0, {300, 200});
            Step();
            EXPECT_TRUE(surfaceObject->ActiveSelf());
            EXPECT_EQ(surface->Position(), Engine::Vector3(300, 200, 0));
            EXPECT_EQ(stick->Value(), Vector2(0, 0)) << "the value starts at zero under the finger";
            // The surface stays at 300 while the finger moves to 350: 50 pixels over a radius of
            // 100 gives 0.5. The later move to y = 500 is 300 pixels away and would give 3 without
            // the length limit.
            Touch().Move(0, {350, 200});
            Step();
            EXPECT_EQ(stick->Value(), Vector2(0.5f, 0));
            EXPECT_EQ(handle->AnchoredPosition(), Vector2(50, 0));
            Touch().Move(0, {300, 500});
            Step();
            EXPECT_EQ(stick->Value(), Vector2(0, 1)) << "at most 1 long";
            Touch().Release(0);
            Step();
            EXPECT_FALSE(surfaceObject->ActiveSelf());
            EXPECT_EQ(stick->Value(), Vector2(0, 0));
        }

        TEST_F(StickHandlerTest, TheHandlersAreMadeByClassNameAndAddNothingToTheScriptingCatalogue)
        {
            for (const char* name : {"UlvanoCharacterMovementHandler", "UlvanoCameraOrbitHandler", "ButtonMoveHandle"})
            {
                const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(name);
                // Stops the test here on a missing record, because the next lines dereference it.
                // The names can be found since the fixture's constructor registers the touch
                // controls.
                ASSERT_NE(record, nullptr) << name;
                EXPECT_NE(record->Create<Engine::Component>(), nullptr) << name;
                // Scene components, not scripting nodes: no title, category or description of their own.
                EXPECT_EQ(record->Info().Title, "") << name;
                EXPECT_EQ(record->Info().Category, "") << name;
                EXPECT_EQ(record->Info().Description, "") << name;
            }
        }

        TEST_F(StickHandlerTest, TheOrbitRuleLeavesTwoAndThreeFingerGesturesToThePinch)
        {
            Touch().Attach(5);
            auto& orbit = MakeStickArea<UlvanoCameraOrbitHandler>();
            // The states the rule tells apart: no tagged object at all, a tagged object without a
            // Character, and a Character with zero or non-zero input direction.
            enum Player
            {
                None,
                NoCharacter,
                Standing,
                Moving
            };
            struct Case
            {
                Player Who;
                int Touches;
                bool Editor;
                bool Orbits;
            };
            // Standing orbits with 0, 1 or 4 touches and leaves 2 and 3 to the pinch. Moving
            // orbits with exactly 2, as one finger is expected to be on the movement stick. The
            // editor adds the case of no touches for a tagged player, moving or without a
            // Character, but does not help when there is no player.
            const std::vector<Case> cases = {
                {Standing, 0, false, true}, {Standing, 1, false, true}, {Standing, 2, false, false},
                {Standing, 3, false, false}, {Standing, 4, false, true}, {Moving, 0, false, false},
                {Moving, 0, true, true},     {Moving, 1, false, false},  {Moving, 2, false, true},
                {Moving, 3, false, false},   {Moving, 4, false, false},  {None, 0, true, false},
                {None, 1, false, false},     {NoCharacter, 0, true, true}, {NoCharacter, 0, false, false},
                {NoCharacter, 1, false, false},
            };
            for (const Case& c : cases)
            {
                // Each case builds its own hero, so neither a tag nor a Character carries over
                // from the case before.
                Engine::GameObject& hero = scene.CreateGameObject("Hero");
                if (c.Who != None) hero.SetTag("Player");
                if (c.Who == Standing || c.Who == Moving)
                    hero.AddComponent<Characters::Character>().SetInputDirection(c.Who == Moving ? Engine::Vector3(0, 0, 1) : Engine::Vector3(0.0f));
                Engine::Application::SetEditor(c.Editor);
                PressFingers(Touch(), c.Touches);
                Step();
                EXPECT_EQ(orbit.isAllowedOrbit(), c.Orbits) << "player kind " << c.Who << ", " << c.Touches << " touches, editor " << c.Editor;
                // Lifting the fingers and destroying the hero come before the closing Step, so the
                // next case starts with no touches and no second object tagged as the player.
                for (int i = 0; i < c.Touches; ++i) Touch().Release(i);
                Engine::Object::Destroy(&hero);
                Step();
            }
            // The editor flag is set on the application, not on this scene, so it is put back for
            // the tests that follow.
            Engine::Application::SetEditor(false);
        }

        TEST_F(StickHandlerTest, ARefusedDownLeavesTheSurfaceWhereItLastStoodAndTheUpIsNeverRefused)
        {
            MakePlayer();
            auto& orbit = MakeStickArea<UlvanoCameraOrbitHandler>();
            Engine::PointerEventData first = At(500, 500);
            orbit.OnPointerDown(first);
            orbit.OnPointerUp(first);
            EXPECT_FALSE(surfaceObject->ActiveSelf());
            // Both fingers are down before the one Step, so the rule already counts two touches
            // when the second pointer event comes.
            PressFingers(Touch(), 2);
            Step();
            Engine::PointerEventData second = At(800, 500);
            orbit.OnPointerDown(second);
            EXPECT_FALSE(surfaceObject->ActiveSelf()) << "standing with two fingers is a pinch";
            // Back to one touch, which a standing player may orbit with, so the drag below is
            // accepted although its down was refused.
            Touch().Release(1);
            Step();
            // The finger that stays drags against the old surface.
            Engine::PointerEventData drag = At(550, 500);
            orbit.OnDrag(drag);
            // The drag to 550 is measured from the old centre at 500, giving 50 / 100 = 0.5. Had
            // the refused down moved the surface to 800, the offset would be -250 and the value
            // -1.
            EXPECT_EQ(surface->Position(), Engine::Vector3(500, 500, 0));
            EXPECT_EQ(stick->Value(), Vector2(0.5f, 0));
        }

        TEST_F(StickHandlerTest, InvertFlagsMirrorTheForwardedPositionSoTheValueComesOutInverted)
        {
            MakePlayer();
            auto& orbit = MakeStickArea<UlvanoCameraOrbitHandler>();
            orbit.SetInvert(true, false);
            Engine::PointerEventData down = At(500, 500);
            orbit.OnPointerDown(down);
            EXPECT_EQ(surface->Position(), Engine::Vector3(-500, 500, 0)) << "the surface lies at the mirrored position";
            // With x inverted the drag arrives at -550 against a surface at -500, so x is -50 /
            // 100 = -0.5. The y axis is not inverted and gives 50 / 100 = 0.5.
            Engine::PointerEventData drag = At(550, 550);
            orbit.OnDrag(drag);
            EXPECT_EQ(stick->Value(), Vector2(-0.5f, 0.5f));
        }

        // Counts event calls. The events reach these methods by registered name on the object that
        // holds the component, so the counter has to sit on the same object that AddCall is given.
        class Counter final : public Engine::Component
        {
        public:
            int Holds = 0;
            int Moves = 0;
            int Texts = 0;
            void Hold() { ++Holds; }
            void Move() { ++Moves; }
            void Text() { ++Texts; }
        };

        class DragForceTest : public TouchFixture
        {
        protected:
            void SetUp() override
            {
                // The base set-up comes first because it sizes the screen and attaches the
                // touchscreen before the stick is built.
                TouchFixture::SetUp();
                Engine::SceneOperations::Register<Counter>("Hold", &Counter::Hold);
                Engine::SceneOperations::Register<Counter>("Move", &Counter::Move);
                Engine::SceneOperations::Register<Counter>("Text", &Counter::Text);
                // No references are passed: this handler has to find its surface through the tag
                // and the child order of the area. MakeStickArea also sets the area used by the
                // lines below.
                button = &MakeStickArea<ButtonMoveHandle>("JoystickRotate", false);
                // Child 0 is the Label object, which the fixture creates before the surface.
                label = &area->GetChild(0)->AddComponent<Engine::TextLabel>();
                button->SetDragForceText(label);
                counter = &area->AddComponent<Counter>();
                button->OnHoldPosition().AddCall(*area, "Hold");
                button->OnPositionChange().AddCall(*area, "Move");
                button->OnForceTextChange().AddCall(*area, "Text");
            }

            void Press(float x, float y)
            {
                Engine::PointerEventData event = At(x, y);
                button->OnPointerDown(event);
            }
            void Drag(float x, float y)
            {
                Engine::PointerEventData event = At(x, y);
                button->OnDrag(event);
            }

            ButtonMoveHandle* button = nullptr;
            Engine::TextLabel* label = nullptr;
            Counter* counter = nullptr;
        };

        TEST_F(DragForceTest, TheForceIsTheHandlesTravelPerFrameOverTheMaximumDistanceClampedToTen)
        {
            // A smoothing time of zero makes the force reach its target within the frame, so the
            // label shows the raw result for each step.
            button->SetSmoothing(ButtonMoveHandle::SmoothingMode::Linear, 0.0f);
            Press(500, 500);
            struct Case
            {
                float DragX;
                const char* Text;
            };
            // The knob sits at most 100 pixels from the surface's centre at 500.
            const std::vector<Case> cases = {{600, "5.00"}, {400, "10.00"}, {1000, "10.00"}, {1000, "0.00"}, {550, "2.50"}};
            for (const Case& c : cases)
            {
                Drag(c.DragX, 500);
                Step();
                EXPECT_EQ(label->Text(), c.Text) << "drag to " << c.DragX;
            }
            // The texts run 5.00, 10.00, 10.00, 0.00, 2.50, and the event is raised when the text
            // differs from the last one, hence four calls for five steps.
            EXPECT_EQ(counter->Texts, 4) << "the second 10.00 changed nothing";
        }

        TEST_F(DragForceTest, TheForceIsWrittenWithTwoDecimalsInTheDevicesCulture)
        {
            // Stays in force until the end of the test, so it covers the pointer up too, whose
            // text keeps its point while the measured force is written with a comma.
            const Engine::CultureScope culture(Engine::Culture("de-DE", ",", "."));
            button->SetSmoothing(ButtonMoveHandle::SmoothingMode::Linear, 0.0f);
            Press(500, 500);
            Drag(600, 500);
            Step();
            EXPECT_EQ(label->Text(), "5,00");
            Engine::PointerEventData up = At(600, 500);
            button->OnPointerUp(up);
            EXPECT_EQ(label->Text(), "0.00") << "pointer up writes its fixed text";
        }

        TEST_F(DragForceTest, SmoothingNeverOvershootsOnALongFrameAndZeroSettingsGiveNoNaN)
        {
            // Each case drags the knob 100 pixels in one frame, so a distance of 200 aims at 5.
            // With a smoothing time of a quarter frame, linear progress is 4 and would reach 20 if
            // it were not held at 1. A distance of zero ends at the upper limit of 10, and -200
            // aims at -5, which is raised to 0.
            struct Case
            {
                // The cast to 7 in the table is a valid value of a scoped enum but names no mode;
                // such a mode is expected to leave the force at 0.
                ButtonMoveHandle::SmoothingMode Mode;
                float SmoothTime;
                float MaxDistance;
                const char* Text;
            };
            const std::vector<Case> cases = {
                {ButtonMoveHandle::SmoothingMode::QuadEaseInOut, FRAME / 2.0f, 200.0f, "5.00"},
                {ButtonMoveHandle::SmoothingMode::Linear, FRAME / 4.0f, 200.0f, "5.00"},
                {ButtonMoveHandle::SmoothingMode::QuadEaseInOut, 0.0f, 200.0f, "5.00"},
                {ButtonMoveHandle::SmoothingMode::QuadEaseInOut, 0.0f, 0.0f, "10.00"},
                {static_cast<ButtonMoveHandle::SmoothingMode>(7), 0.0f, 200.0f, "0.00"},
                // Negative settings keep the plain formula: no progress, and a target clamped up to 0.
                {ButtonMoveHandle::SmoothingMode::Linear, -0.1f, 200.0f, "0.00"},
                {ButtonMoveHandle::SmoothingMode::QuadEaseInOut, 0.0f, -200.0f, "0.00"},
            };
            for (const Case& c : cases)
            {
                button->SetSmoothing(c.Mode, c.SmoothTime);
                button->SetMaxDragDistance(c.MaxDistance);
                Press(500, 500);
                Drag(600, 500);
                Step();
                EXPECT_EQ(label->Text(), c.Text) << "mode " << static_cast<int>(c.Mode) << ", smooth " << c.SmoothTime;
                // Checked apart from the text, since a clamped or formatted label could hide a NaN
                // or an infinity in the stored force.
                EXPECT_TRUE(std::isfinite(button->SmoothForce()));
                Engine::PointerEventData up = At(600, 500);
                // Ends the drag so that the next case presses afresh and does not smooth from the
                // force reached here.
                button->OnPointerUp(up);
            }
        }

        TEST_F(DragForceTest, HoldingStillRaisesTheHoldEventEveryQuarterSecondAndAMoveRestartsTheCount)
        {
            Press(500, 500);
            // One frame short of a quarter second: 15 / 64 is about 0.234 s. Frame times of 1/64 s
            // add up exactly, so the sixteenth frame lands on 0.25 without rounding.
            Step(15);
            EXPECT_EQ(counter->Holds, 0);
            Step();
            EXPECT_EQ(counter->Holds, 1) << "16 frames of 1/64 s";
            Step(16);
            EXPECT_EQ(counter->Holds, 2);
            // Half of the interval passes before the move. If the count were not restarted, the
            // third hold would come within the 15 frames after it, where the test still expects
            // two.
            Step(8);
            Drag(520, 500);
            Step();
            EXPECT_EQ(counter->Moves, 1);
            Step(15);
            EXPECT_EQ(counter->Holds, 2) << "the move restarted the count";
            Step();
            EXPECT_EQ(counter->Holds, 3);
        }

        TEST_F(DragForceTest, PointerUpResetsTheLabelWithoutATextChangeAndIdlesTheStick)
        {
            button->SetSmoothing(ButtonMoveHandle::SmoothingMode::Linear, 0.0f);
            Press(500, 500);
            Drag(600, 500);
            Step();
            // The drag has already raised text changes, so the test compares with this number and
            // not with zero.
            const int texts = counter->Texts;
            Engine::PointerEventData up = At(600, 500);
            button->OnPointerUp(up);
            EXPECT_EQ(label->Text(), "0.00");
            EXPECT_EQ(counter->Texts, texts);
            EXPECT_FALSE(button->IsTouching());
            EXPECT_FALSE(surfaceObject->ActiveSelf());
            // Longer than the 16 frames that would raise a hold if the stick were still being
            // touched.
            Step(20);
            EXPECT_EQ(counter->Holds, 0) << "an idle stick measures nothing";
        }

        TEST_F(StickHandlerTest, ADragForceStickWithoutItsTaggedSurfaceLogsOnceAndDoesNothing)
        {
            std::vector<std::string> warnings;
            // The sink writes into a local vector by reference, so the previous sink must be back
            // before the test can return.
            Engine::Log::Sink previous = Engine::Log::SetSink([&warnings](const Engine::LogEntry& entry) {
                if (entry.Level == Engine::LogLevel::Warning) warnings.push_back(entry.Message);
            });
            Engine::GameObject& object = scene.CreateGameObject("Button");
            auto& button = object.AddComponent<ButtonMoveHandle>();
            // Several frames, to show that the missing surface is reported once and not on each
            // update.
            Step(3);
            Engine::PointerEventData down = At(10, 10);
            button.OnPointerDown(down);
            // A floating stick without its references skips its events the same way.
            auto& movement = MakeStickArea<UlvanoCharacterMovementHandler>("Untagged", false);
            movement.OnPointerDown(down);
            movement.OnPointerUp(down);
            // Restored ahead of the ASSERT below, which leaves the function at once when it fails
            // and would otherwise leave a sink pointing at a destroyed vector.
            Engine::Log::SetSink(std::move(previous));
            // One warning for each of the two handlers, although the second receives both a down
            // and an up. The size is asserted first because the next lines index the vector.
            ASSERT_EQ(warnings.size(), 2u);
            EXPECT_NE(warnings[0].find("JoystickRotate"), std::string::npos);
            EXPECT_NE(warnings[1].find("has no stick"), std::string::npos) << warnings[1];
            EXPECT_FALSE(button.IsTouching());
            EXPECT_EQ(stick->Value(), Vector2(0, 0));
        }

        class ZoomShot final : public Cameras::TShotType
        {
        public:
            // Members are constructed before the constructor's body runs, so the zoom system
            // exists when it is added.
            ZoomShot() { AddSystem(Zoom); }
            Cameras::ShotSystemZoom Zoom;
        };

        class PinchTest : public TouchFixture
        {
        protected:
            void SetUp() override
            {
                TouchFixture::SetUp();
                Engine::GameObject& camera = scene.CreateGameObject("Shot");
                auto shot = std::make_unique<ZoomShot>();
                // Taken before the shot is moved into the camera. Moving a unique_ptr leaves the
                // object at its address, so the pointer stays good for as long as the camera keeps
                // the shot.
                zoom = &shot->Zoom;
                camera.AddComponent<Cameras::ShotCamera>(std::move(shot));
                instruction.SetShot(GetGameObjectInstance::Create(&camera));
            }

            // Fingers on slots 0..count-1 at 100 pixels apart; the chosen pair then moves apart or together.
            void Pinch(int count, size_t first, float change)
            {
                // The press and the move need separate steps, so that the move counts as a change
                // within its own frame. With first = 1 and change = -10, the finger on slot 2 goes
                // from 300 to 290 and its gap to slot 1 shrinks from 100 to 90. The slot first + 1
                // must be below count.
                for (int i = 0; i < count; ++i) Touch().Press(i, {100.0f * static_cast<float>(i + 1), 500.0f});
                Step();
                Touch().Move(static_cast<int32_t>(first + 1), {100.0f * static_cast<float>(first + 2) + change, 500.0f});
                Step();
            }
            void Lift(int count)
            {
                // Takes the same count as the Pinch before it; a finger left down would change the
                // number of touches in the next gesture.
                for (int i = 0; i < count; ++i) Touch().Release(i);
                Step();
            }

            Cameras::ShotSystemZoom* zoom = nullptr;
            VisualScripting::Ulvano::UlvanoZoomInstruction instruction;
        };

        TEST_F(PinchTest, APinchStepsTheLevelByATenthWhileTheRuleAllowsIt)
        {
            Characters::Character& hero = MakePlayer();
            struct Case
            {
                bool Moving;
                int Touches;
                size_t First;
                float Change;
                float Expected;
            };
            const std::vector<Case> cases = {
                {false, 2, 0, -10.0f, 0.6f},  // together: up
                {false, 2, 0, 10.0f, 0.4f},   // apart: down
                {false, 2, 0, 0.005f, 0.5f},  // below 0.01 pixels: no step
                {false, 3, 1, -10.0f, 0.5f},  // standing with three: no pinch
                {true, 3, 1, -10.0f, 0.6f},   // moving with three pinches touches 1 and 2
                {true, 2, 0, -10.0f, 0.5f},   // moving with two orbits instead
            };
            for (const Case& c : cases)
            {
                // Reset for each case, so every expected level is one step of 0.1, or none, from
                // 0.5.
                zoom->SetLevel(0.5f);
                hero.SetInputDirection(c.Moving ? Engine::Vector3(1, 0, 0) : Engine::Vector3(0.0f));
                Pinch(c.Touches, c.First, c.Change);
                // The level is read straight after the call with no Step between, so the work has
                // to be finished when Run returns.
                instruction.Run(Args(&hero.GetGameObject()));
                EXPECT_NEAR(zoom->Level(), c.Expected, 1e-6f) << (c.Moving ? "moving" : "standing") << ", " << c.Touches << " touches, change " << c.Change;
                // Expected in the refused cases too: the smoothing time is written whether or not
                // the level moves.
                EXPECT_EQ(zoom->SmoothTime(), 50.0f);
                Lift(c.Touches);
            }
        }

        TEST_F(PinchTest, NineRunsTakeTheLevelFromATenthToOneAndItNeverLeavesTheRange)
        {
            MakePlayer();
            zoom->SetLevel(0.1f);
            for (int i = 0; i < 12; ++i)
            {
                Pinch(2, 0, -10.0f);
                // Runs without a target, so the player that the rule needs has to be found by
                // other means than the arguments.
                instruction.Run(Args());
                if (i == 8)
                {
                    // The ninth run: 0.1 + 9 * 0.1 = 1. The sum of floats may be slightly off,
                    // hence the tolerance; the three runs after it press against the upper limit,
                    // which makes the later comparison exact.
                    EXPECT_NEAR(zoom->Level(), 1.0f, 1e-5f);
                }
                Lift(2);
            }
            EXPECT_EQ(zoom->Level(), 1.0f);
            // Nine runs bring the level from 1 down to 0.1 and three more try to go below, so the
            // lower limit is 0.1 and not 0.
            for (int i = 0; i < 12; ++i)
            {
                Pinch(2, 0, 10.0f);
                instruction.Run(Args());
                Lift(2);
            }
            EXPECT_NEAR(zoom->Level(), 0.1f, 1e-6f);
        }

        TEST_F(PinchTest, WithoutAPlayerOnlyTheSmoothingTimeIsWritten)
        {
            zoom->SetLevel(0.5f);
            // Starts from a value other than 50, so the check shows that the run wrote it. The
            // same pinch with a standing player would have raised the level to 0.6.
            zoom->SetSmoothTime(1.0f);
            Pinch(2, 0, -10.0f);
            instruction.Run(Args());
            EXPECT_EQ(zoom->SmoothTime(), 50.0f);
            EXPECT_EQ(zoom->Level(), 0.5f);
            EXPECT_EQ(instruction.Title(), "Change Shot[Zoom] Distance");
        }
    }
}
