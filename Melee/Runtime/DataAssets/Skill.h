#pragma once

#include "Melee/Runtime/Classes/Sequence/ClipMeleeMotionWarping.h"
#include "Melee/Runtime/Classes/Sequence/RunMeleeSequence.h"
#include "Melee/Runtime/Classes/Sequence/CancelMeleeSequence.h"
#include "Melee/Runtime/Classes/Skill/MeleeMotion.h"
#include "Melee/Runtime/Classes/Skill/SkillCharge.h"
#include "Melee/Runtime/Classes/Skill/SkillEffects.h"
#include "Melee/Runtime/Classes/Skill/SkillStrike.h"
#include "Melee/Runtime/Classes/Skill/SkillTrail.h"
#include "Melee/Runtime/Classes/Utilities/AttackDuration.h"
#include "Melee/Runtime/Classes/Utilities/AttackRatio.h"
#include "Melee/Runtime/Classes/Utilities/AttackSpeed.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Reaction.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetColor.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Framework/VisualScripting/ConditionList.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Asset.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Common
{
    // The editor's preview-drawing surface; only an editor has one.
    class StagingGizmos;
}

namespace Veltrane::Runtime::Melee
{
    // One melee move: its clip and mask, the speed of each phase, the timed sequence that divides the
    // clip into anticipation, strike and recovery and marks its cancel, root-motion and warping
    // windows, its strike, trail, charge and effects settings, power and poise, and the scripting
    // hooks a designer attaches.
    //
    // A skill is shared by every character that uses it and keeps nothing of an attack: speeds,
    // durations, start time, cancellation flag and context belong to the caller. Its only run-time
    // state is the runner template its sequence makes on first use.
    //
    // Stored fields, in order: m_Title, m_Description, m_Icon, m_Color, m_Charge, m_Strike, m_Trail,
    // m_Effects, m_Animation, m_Mask, m_Motion, m_SyncReaction, m_Gravity, m_TransitionIn,
    // m_TransitionOut, m_MeleeSequence, m_SpeedAnticipation, m_SpeedStrike, m_SpeedRecovery,
    // m_CanBlock, m_CanParry, m_PoiseArmor, m_PoiseDamage, m_Power, m_OnStart, m_OnFinish, m_CanHit,
    // m_OnHit, EditorModelPath.
    class Skill : public Engine::Asset
    {
    public:
        // The time-scale layer of every skill's hit pause: a new pause replaces the one pending there.
        static constexpr int32_t LAYER_TIME_SCALE = 999;

        Skill();

        // Plain accessors.
        const std::shared_ptr<Characters::AnimationClip>& Animation() const { return m_Animation; }
        const std::shared_ptr<Characters::AvatarMask>& Mask() const { return m_Mask; }
        const SkillStrike& Strike() const { return m_Strike; }
        const SkillTrail& Trail() const { return m_Trail; }
        const SkillEffects& Effects() const { return m_Effects; }
        MeleeMotion Motion() const { return m_Motion; }
        const std::shared_ptr<Characters::TReaction>& SyncReaction() const { return m_SyncReaction; }
        // The stored influence clamped to [0, 1].
        float Gravity() const { return std::clamp(m_Gravity, 0.0f, 1.0f); }
        float TransitionIn() const { return m_TransitionIn; }
        float TransitionOut() const { return m_TransitionOut; }
        const Characters::StateReference& ChargeState() const { return m_Charge.State(); }
        int32_t ChargeLayer() const { return m_Charge.Layer(); }
        const std::string& EditorModelPath() const { return m_EditorModelPath; }
        void SetEditorModelPath(std::string path) { m_EditorModelPath = std::move(path); }

        RunMeleeSequence& MeleeSequenceRun() { return m_MeleeSequence; }
        const RunMeleeSequence& MeleeSequenceRun() const { return m_MeleeSequence; }

        // Resolved with an invocation context; number properties are narrowed to float.
        std::string GetName(const Common::Args& args) const { return m_Title.Get(args); }
        std::string GetDescription(const Common::Args& args) const { return m_Description.Get(args); }
        std::shared_ptr<Common::Sprite> GetSprite(const Common::Args& args) const { return m_Icon.Get(args); }
        Engine::Color GetColor(const Common::Args& args) const { return m_Color.Get(args); }
        float GetPoiseArmor(const Common::Args& args) const;
        float GetPoiseDamage(const Common::Args& args) const;
        float GetPower(const Common::Args& args) const;
        // Anticipation, strike and recovery resolved in that order.
        AttackSpeed GetSpeed(const Common::Args& args) const;

        // Seconds of each phase at these speeds: the clip's length split by the phases clip and
        // divided by each speed; a phase whose speed is not above 0 lasts 0. Without a usable phases
        // clip the whole clip is anticipation; without a clip everything is 0. `args` is not used.
        AttackDuration GetDuration(const AttackSpeed& speeds, const Common::Args& args) const;
        AttackRatio GetPhasesDilatedRatios(const AttackSpeed& speeds) const;

        // Window tests at the attack's normalised time t (elapsed / total duration).
        // Cancelling is refused inside the cancel clip, both ends included; allowed without one.
        bool CanCancel(float t, const AttackSpeed& speeds) const;
        // Root motion acts strictly after the clip's moment; always without a clip.
        bool CanUseRootMotionPosition(float t, const AttackSpeed& speeds) const;
        bool CanUseRootMotionRotation(float t, const AttackSpeed& speeds) const;
        // Progress 0 to 1 through the warping window (both ends in), -1 outside it, without a warping
        // clip or while its conditions fail. A window of no length answers 1 at its one instant.
        float MotionWarpingRatio(float t, const AttackSpeed& speeds, const Common::Args& args) const;
        // The first clip of the warping track, when it is a warping clip; no condition check.
        const ClipMeleeMotionWarping* GetMotionWarp() const;

        // Starts the skill on a character: start instructions, the gesture (for `duration` seconds,
        // the clip's length), the sequence run (labelled with the skill's readable name) and the use
        // sound. Nothing is awaited; the run ends by itself or once `cancel` is set. When the start
        // list sets `cancel` (it cancelled the attack or played another skill), nothing else starts.
        void Run(Characters::Character& character, float duration, AttackSpeed speed,
                 std::shared_ptr<CancelMeleeSequence> cancel, const Common::Args& args);
        // Ends it: finish instructions, the gesture's fade-out and the cancellation flag.
        void Stop(Characters::Character& character, const std::shared_ptr<CancelMeleeSequence>& cancel,
                  const Common::Args& args);

        // All must hold; an empty list holds.
        bool CanHit(const Common::Args& args) const { return m_CanHit.Check(args); }
        bool CanBlock(const Common::Args& args) const { return m_CanBlock.Check(args); }
        bool CanParry(const Common::Args& args) const { return m_CanParry.Check(args); }

        // In the hit operations `args` has the attacker as self and the struck object as target.
        void OnStrike(const Common::Args& args) const;
        // `direction` is the blow in world space: it turns the hit effect.
        void OnHit(const Common::Args& args, const Engine::Vector3& point, const Engine::Vector3& direction) const;
        void OnBlocked(const Common::Args& args, const Characters::HitReactionInput& input) const;
        // Plays the parried sound and staggers the attacker with the first parried reaction among
        // its equipped weapons.
        void OnParried(const Common::Args& args, const Characters::HitReactionInput& input) const;
        // The editor's preview-drawing hook: a skill draws nothing of its own.
        void StageGizmos(Common::StagingGizmos&) const {}

        // Setters for content made in code and tests.
        void SetTitle(Common::PropertyGetString title) { m_Title = std::move(title); }
        void SetAnimation(std::shared_ptr<Characters::AnimationClip> clip) { m_Animation = std::move(clip); }
        void SetMask(std::shared_ptr<Characters::AvatarMask> mask) { m_Mask = std::move(mask); }
        void SetMotion(MeleeMotion motion) { m_Motion = motion; }
        void SetSyncReaction(std::shared_ptr<Characters::TReaction> reaction) { m_SyncReaction = std::move(reaction); }
        void SetGravity(float gravity) { m_Gravity = gravity; }
        void SetTransitions(float in, float out)
        {
            m_TransitionIn = in;
            m_TransitionOut = out;
        }
        void SetSpeeds(double anticipation, double strike, double recovery);
        void SetPoiseArmor(Common::PropertyGetDecimal value) { m_PoiseArmor = std::move(value); }
        void SetPoiseDamage(Common::PropertyGetDecimal value) { m_PoiseDamage = std::move(value); }
        void SetPower(Common::PropertyGetDecimal value) { m_Power = std::move(value); }
        SkillCharge& MutableCharge() { return m_Charge; }
        SkillStrike& MutableStrike() { return m_Strike; }
        SkillTrail& MutableTrail() { return m_Trail; }
        SkillEffects& MutableEffects() { return m_Effects; }
        VisualScripting::ConditionList& MutableCanBlock() { return m_CanBlock; }
        VisualScripting::ConditionList& MutableCanParry() { return m_CanParry; }
        VisualScripting::ConditionList& MutableCanHit() { return m_CanHit; }
        VisualScripting::InstructionList& MutableOnStart() { return m_OnStart; }
        VisualScripting::InstructionList& MutableOnFinish() { return m_OnFinish; }
        VisualScripting::InstructionList& MutableOnHit() { return m_OnHit; }

        void Serialize(Engine::Archive& ar) override;

    private:
        Common::PropertyGetString m_Title;
        Common::PropertyGetString m_Description;
        Common::PropertyGetSprite m_Icon;
        Common::PropertyGetColor m_Color;
        SkillCharge m_Charge;
        SkillStrike m_Strike;
        SkillTrail m_Trail;
        SkillEffects m_Effects;
        std::shared_ptr<Characters::AnimationClip> m_Animation;
        std::shared_ptr<Characters::AvatarMask> m_Mask;
        MeleeMotion m_Motion = MeleeMotion::None;
        std::shared_ptr<Characters::TReaction> m_SyncReaction;
        float m_Gravity = 1.0f;
        float m_TransitionIn = 0.1f;
        float m_TransitionOut = 0.25f;
        RunMeleeSequence m_MeleeSequence;
        // The label of this skill's runs, made on the first run.
        std::optional<Engine::IdString> m_RunName;
        Common::PropertyGetDecimal m_SpeedAnticipation;
        Common::PropertyGetDecimal m_SpeedStrike;
        Common::PropertyGetDecimal m_SpeedRecovery;
        VisualScripting::ConditionList m_CanBlock;
        VisualScripting::ConditionList m_CanParry;
        Common::PropertyGetDecimal m_PoiseArmor;
        Common::PropertyGetDecimal m_PoiseDamage;
        Common::PropertyGetDecimal m_Power;
        VisualScripting::InstructionList m_OnStart;
        VisualScripting::InstructionList m_OnFinish;
        VisualScripting::ConditionList m_CanHit;
        VisualScripting::InstructionList m_OnHit;
        std::string m_EditorModelPath;
    };
}
