#pragma once

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Classes/Stance/TAttackSkill.h"
#include "Melee/Runtime/Classes/Utilities/ComboSelector.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Characters/Character.h"
#include "Framework/Combat/Reaction.h"
#include "Framework/VisualScripting/Condition.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Helpers of the stance and combo tests. A namespace of their own keeps them apart from the other
// melee test helpers linked into the same program.
namespace Veltrane::Runtime::Melee::StanceTesting
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    // A skill state whose phase the test sets. In a recovery marked cancellable it reads the buffer
    // as the attack skill state does; a phase of None ends the attack in its next update.
    class ScriptedSkill : public TAttackSkill
    {
    public:
        using TAttackSkill::TAttackSkill;

        static std::unique_ptr<TAttackSkill> Create(Melee::Attacks& attacks)
        {
            return std::make_unique<ScriptedSkill>(attacks);
        }

        void WhenEnter(Characters::TStateMachine& stateMachine) override
        {
            TAttackSkill::WhenEnter(stateMachine);
            ++Enters;
            CurrentPhase = MeleePhase::Anticipation;
            Cancellable = false;
        }
        void WhenExit(Characters::TStateMachine& stateMachine) override
        {
            TAttackSkill::WhenExit(stateMachine);
            ++Exits;
        }
        void WhenUpdate(Characters::TStateMachine& stateMachine) override
        {
            TAttackSkill::WhenUpdate(stateMachine);
            if (CurrentPhase == MeleePhase::None)
                Attacks().ToNone();
            else if (CurrentPhase == MeleePhase::Recovery && Cancellable)
                ReadInputFromCombo();
        }

        MeleePhase Phase() const override { return CurrentPhase; }
        bool TryToCancel() override
        {
            if (!Cancellable) return false;
            Attacks().ToNone();
            return true;
        }
        void ForceCancel() override { Attacks().ToNone(); }
        void ClearHits() override { ++Clears; }

        MeleePhase CurrentPhase = MeleePhase::Anticipation;
        bool Cancellable = false;
        int Enters = 0;
        int Exits = 0;
        int Clears = 0;
    };

    // The melee stance with the scripted skill state. It keeps the melee stance's identifier, so
    // whoever asks a character for its MeleeStance finds this one.
    class TestStance : public MeleeStance
    {
    public:
        TestStance() : MeleeStance(&ScriptedSkill::Create) {}
        ScriptedSkill& Skill() { return static_cast<ScriptedSkill&>(Attacks().StateSkill()); }
    };

    // A condition the test answers, counting its runs.
    class CountingCondition : public VisualScripting::Condition
    {
    public:
        explicit CountingCondition(bool answer = true) : Answer(answer) {}
        bool Answer;
        mutable int Runs = 0;
        mutable Engine::GameObject* LastSelf = nullptr;
        mutable Engine::GameObject* LastTarget = nullptr;

    protected:
        bool Run(const Common::Args& args) const override
        {
            ++Runs;
            LastSelf = args.Self();
            LastTarget = args.Target();
            return Answer;
        }
    };

    inline std::shared_ptr<Skill> MakeSkill() { return std::make_shared<Skill>(); }

    inline ComboItem Item(MeleeKey key, MeleeMode mode, std::shared_ptr<Skill> skill,
                          MeleeExecute when = MeleeExecute::InOrder)
    {
        ComboItem item(key, mode, std::move(skill));
        item.SetWhen(when);
        return item;
    }

    inline std::shared_ptr<MeleeWeapon> MakeWeapon(ComboTree tree, const std::string& id = "sword")
    {
        auto weapon = std::make_shared<MeleeWeapon>();
        weapon->SetId(Engine::IdString(id));
        weapon->MutableCombos().SetFrom(CombosFrom::Embedded);
        weapon->MutableCombos().SetEmbedded(std::make_unique<ComboTree>(std::move(tree)));
        return weapon;
    }

    // A reaction that plays a clip of the given length.
    inline std::shared_ptr<Characters::Reaction> MakeReaction(float length, float speed, float transitionOut,
                                                              float cancelTime = 0.5f)
    {
        auto reaction = std::make_shared<Characters::Reaction>();
        reaction->SetAnimation(std::make_shared<Characters::AnimationClip>("Flinch", length));
        reaction->SetSpeed(speed);
        reaction->SetTransitions(0.0f, transitionOut);
        reaction->SetCancelTime(cancelTime);
        return reaction;
    }

    class StanceFixture : public ::testing::Test
    {
    protected:
        Characters::Character& MakeCharacter(const std::string& name = "Hero")
        {
            return scene.CreateGameObject(name).AddComponent<Characters::Character>();
        }

        TestStance& MakeStance(Characters::Character& character)
        {
            return character.Combat().RequestStance<TestStance>();
        }

        void Equip(Characters::Character& character, std::shared_ptr<Characters::TWeapon> weapon)
        {
            character.Combat().Equip(std::move(weapon), nullptr, Common::Args(&character.GetGameObject()));
        }

        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) scene.Step(FRAME);
        }

        // Steps until the scene's clock reads `time` (a whole number of frames from now).
        void StepTo(float time)
        {
            while (Engine::Time::GameTime() < time) scene.Step(FRAME);
        }

        Engine::Scene scene;
    };
}
