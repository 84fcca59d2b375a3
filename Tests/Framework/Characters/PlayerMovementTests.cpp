/*
 * Follows one stick input through the movement component to the character: the slot is started
 * once, read once per frame, turned into a direction relative to the camera and applied as motion
 * at the set speed. A counting input records the calls made on it.
 */
#include "Framework/Characters/Character.h"
#include "Framework/Characters/PlayerMovement.h"

#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltrane::Runtime::Characters
{
    namespace
    {
        constexpr float FRAME = 1.0f / 64.0f;

        // Kept outside the input because the movement owns the input and takes it along when it is
        // destroyed; the counts must still be readable afterwards.
        struct Counts
        {
            int Startups = 0;
            int Updates = 0;
            int Reads = 0;
            int Disposes = 0;
        };

        class CountingInput final : public Common::TInputValueVector2
        {
        public:
            CountingInput(Counts* counts, Engine::Vector2 value) : m_Counts(counts), m_Value(value) {}
            void OnStartup() override { ++m_Counts->Startups; }
            void OnUpdate() override { ++m_Counts->Updates; }
            void OnDispose() override { ++m_Counts->Disposes; }
            Engine::Vector2 Read() const override
            {
                ++m_Counts->Reads;
                return m_Value;
            }

        private:
            Counts* m_Counts;
            Engine::Vector2 m_Value;
        };

        TEST(PlayerMovementTest, TheSlotIsStartedReadOncePerUpdateAndDisposedWithTheMovement)
        {
            Engine::Scene scene;
            Engine::GameObject& camera = scene.CreateGameObject("Camera");
            camera.SetTag("MainCamera");
            camera.GetTransform().SetRotation(Engine::Math::Euler(30, 90, 0));
            Engine::GameObject& hero = scene.CreateGameObject("Hero");
            Character& character = hero.AddComponent<Character>();
            PlayerMovement& movement = hero.AddComponent<PlayerMovement>();
            Counts counts;
            // A length of 2 is beyond the allowed 1, so a missing limit would show as a direction
            // of 2.
            movement.SetInputMove(Common::InputSlotVector2(std::make_unique<CountingInput>(&counts, Engine::Vector2(0, 2))));
            movement.SetSpeed(4);
            scene.Step(FRAME);
            scene.Step(FRAME);
            EXPECT_EQ(counts.Startups, 1);
            EXPECT_EQ(counts.Updates, 2);
            EXPECT_EQ(counts.Reads, 2);
            // Up on the stick is the camera's forward flattened on the ground (+x here), at most 1 long.
            const Engine::Vector3 direction = character.InputDirection();
            EXPECT_NEAR(direction.x, 1.0f, 1e-5f);
            EXPECT_NEAR(direction.y, 0.0f, 1e-5f);
            EXPECT_NEAR(direction.z, 0.0f, 1e-5f);
            // 4 * 1/64 = 0.0625. Two frames have run but only one frame's distance is covered,
            // because the character moves by the direction it was given in the frame before.
            EXPECT_NEAR(hero.GetTransform().Position().x, 4.0f * FRAME, 1e-5f) << "the first frame's step, applied by the character";
            // Destroying the hero inside the test lets the input report its disposal while counts
            // still exists; counts is declared after the scene and so dies before it.
            Engine::Object::Destroy(&hero);
            scene.Step(FRAME);
            EXPECT_EQ(counts.Disposes, 1);
        }
    }
}
