#pragma once

#include "Melee/Runtime/Classes/Shield/TShieldResponse.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Shield.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Serialization/Asset.h"

#include <cstdint>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // A shield that the framework's guard and block decision call. While its holder's guard is up it
    // judges every blow as none, parry, block or break from the blow's direction, the time since the
    // guard was raised and the defence left, and then plays the matching response. Its run-time
    // state (guard, raise time, defence) lives in the holder's combat component, so one shield may
    // serve many characters.
    //
    // Stored fields, in order: m_Priority (1), m_Angle (180 degrees), m_ParryTime (0.25 s),
    // m_Defense (10), m_Cooldown (1 s), m_Recovery (1 per second), m_State (the guard pose, nothing
    // chosen), m_Layer (7), m_Speed (1), m_TransitionIn (0.1 s), m_TransitionOut (0.25 s), m_Block,
    // m_Parry, m_Break (responses).
    class Shield : public Engine::Asset, public Characters::IShield
    {
    public:
        Shield();

        // Shield hooks, in slot order.
        int32_t Priority() const override { return m_Priority; }
        std::string Name() const override;
        float GetDefense(const Common::Args& args) const override;
        float GetCooldown(const Common::Args& args) const override;
        float GetRecovery(const Common::Args& args) const override;
        float GetAngle(const Common::Args& args) const override;
        // The judgement of one blow on `holder` (see the class comment). A parry leaves the defence
        // alone; a block or break first lowers it by the blow's power.
        Characters::DefenseOutput CanDefend(Characters::Character& holder, const Common::Args& args,
                                            const Characters::DefenseInput& input) override;
        // `args` self is the holder, target the attacker. A break lowers the holder's guard first. A
        // verdict of none is an Engine::ArgumentError, one outside the four an
        // Engine::ArgumentOutOfRange.
        void OnDefend(const Common::Args& args, const Characters::DefenseOutput& output,
                      const Characters::HitReactionInput& reaction) override;
        void OnRaise(Characters::Character& holder) override;
        void OnLower(Characters::Character& holder) override;

        float GetParryTime(const Common::Args& args) const;
        const Characters::StateReference& State() const { return m_State; }
        int32_t Layer() const { return m_Layer; }
        float TransitionIn() const { return m_TransitionIn; }
        float TransitionOut() const { return m_TransitionOut; }
        const ShieldResponseBlock& Block() const { return m_Block; }
        const ShieldResponseParry& Parry() const { return m_Parry; }
        const ShieldResponseBreak& Break() const { return m_Break; }

        void SetPriority(int32_t priority) { m_Priority = priority; }
        void SetAngle(Common::PropertyGetDecimal angle) { m_Angle = std::move(angle); }
        void SetParryTime(Common::PropertyGetDecimal parryTime) { m_ParryTime = std::move(parryTime); }
        void SetDefense(Common::PropertyGetDecimal defense) { m_Defense = std::move(defense); }
        void SetCooldown(Common::PropertyGetDecimal cooldown) { m_Cooldown = std::move(cooldown); }
        void SetRecovery(Common::PropertyGetDecimal recovery) { m_Recovery = std::move(recovery); }
        void SetState(Characters::StateReference state) { m_State = std::move(state); }
        void SetLayer(int32_t layer) { m_Layer = layer; }
        void SetSpeed(Common::PropertyGetDecimal speed) { m_Speed = std::move(speed); }
        void SetTransitions(float in, float out)
        {
            m_TransitionIn = in;
            m_TransitionOut = out;
        }
        ShieldResponseBlock& MutableBlock() { return m_Block; }
        ShieldResponseParry& MutableParry() { return m_Parry; }
        ShieldResponseBreak& MutableBreak() { return m_Break; }

        void Serialize(Engine::Archive& ar) override;

    private:
        int32_t m_Priority = 1;
        Common::PropertyGetDecimal m_Angle;
        Common::PropertyGetDecimal m_ParryTime;
        Common::PropertyGetDecimal m_Defense;
        Common::PropertyGetDecimal m_Cooldown;
        Common::PropertyGetDecimal m_Recovery;
        Characters::StateReference m_State;
        int32_t m_Layer = 7;
        Common::PropertyGetDecimal m_Speed;
        float m_TransitionIn = 0.1f;
        float m_TransitionOut = 0.25f;
        ShieldResponseBlock m_Block;
        ShieldResponseParry m_Parry;
        ShieldResponseBreak m_Break;
    };
}
