#include "Tests/AllocationCount.h"
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"
#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"

#include "Framework/Characters/Character.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        class DuelAllocationTest : public MeleeTest
        {
        protected:
            MeleeStance& AddFighter(const std::string& name, float x, float yaw)
            {
                Engine::GameObject& object = scene.CreateGameObject(name);
                object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
                object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
                auto& character = object.AddComponent<Characters::Character>();
                character.Combat().Equip(sword, nullptr, Common::Args(&object));
                object.AddComponent<Engine::SphereCollider>().SetCenter({0.0f, 1.0f, 0.0f});
                object.AddComponent<Engine::Rigidbody>();
                auto shape = std::make_unique<StrikerSphere>();
                shape->SetPosition({0.0f, 1.0f, 0.8f});
                shape->SetRadius(0.4f);
                object.AddComponent<Striker>().SetShape(std::move(shape));
                return character.Combat().RequestStance<MeleeStance>();
            }

            Engine::AssetDatabase assets{std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"};
            std::shared_ptr<MeleeWeapon> sword = assets.Load<MeleeWeapon>("Melee/Weapons/Sword.json");
        };

        // Two fighters a body apart swing the sword's three-hit combo at each other, a few frames
        // out of step, so starts, strikes, blocks, hits and reactions all come round. Once each
        // character's bounded log has come round too, a whole cycle of it allocates nothing, and
        // it still lands blows.
        TEST_F(DuelAllocationTest, AWarmCycleOfCombosAllocatesNothing)
        {
            MeleeStance& left = AddFighter("Left", -0.6f, 90.0f);
            MeleeStance& right = AddFighter("Right", 0.6f, -90.0f);
            Step();
            constexpr int CYCLE = 192;
            constexpr int PRESSES[] = {0, 19, 51};
            int frame = 0;
            auto cycle = [&] {
                for (int i = 0; i < CYCLE; ++i, ++frame)
                {
                    for (int press : PRESSES)
                    {
                        if (frame % CYCLE == press) left.InputExecute(MeleeKey::A);
                        if ((frame + 7) % CYCLE == press) right.InputExecute(MeleeKey::A);
                    }
                    Step();
                    // The scene's log is read and let go each frame, as the arena's runner does.
                    scene.ClearRecords();
                }
            };
            for (int i = 0; i < 32; ++i) cycle();

            const int64_t start = Engine::Time::FrameCount();
            const long before = ::Testing::g_Allocations;
            cycle();
            int reactions = 0;
            // A reaction plays a clip other than the swings'.
            auto count = [&](const Characters::Character& character) {
                for (const Characters::CharacterRecord& record : character.Records())
                    if (record.Frame > start && record.Text.starts_with("CrossFade ") &&
                        !record.Text.starts_with("CrossFade Slash"))
                        ++reactions;
            };
            EXPECT_EQ(::Testing::g_Allocations - before, 0);
            count(*scene.Find("Left")->GetComponent<Characters::Character>());
            count(*scene.Find("Right")->GetComponent<Characters::Character>());
            EXPECT_GT(reactions, 0) << "the fighters hit each other";
        }
    }
}
