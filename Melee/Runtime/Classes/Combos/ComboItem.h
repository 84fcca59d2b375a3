#pragma once

#include "Melee/Runtime/Classes/Combos/MeleeMode.h"
#include "Melee/Runtime/Classes/Stance/MeleeKey.h"
#include "Melee/Runtime/Classes/Utilities/OptionalValue.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/VisualScripting/ConditionList.h"

#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    class Input;
    class Skill;

    // One node of a combo tree: the press that plays it and the skill it plays.
    //
    // Stored fields: m_IsDisabled (false), m_Key (A), m_Mode (Tap), m_When (InOrder; read for roots
    // only), m_AutoRelease (false), m_Timeout (number, constant 1), m_HasDelay (optional number,
    // off, 0.5), m_Conditions (condition list), m_Skill (skill or none).
    //
    // A disabled item, or one without a skill, never matches. The checks look at what the input
    // buffer consumed; the conditions are not part of them and run only once a check passed.
    class ComboItem
    {
    public:
        static constexpr double DEFAULT_TIMEOUT = 1.0;
        static constexpr float DEFAULT_DELAY = 0.5f;

        ComboItem();
        ComboItem(MeleeKey key, MeleeMode mode, std::shared_ptr<Skill> skill);
        ComboItem(ComboItem&&) noexcept = default;
        ComboItem& operator=(ComboItem&&) noexcept = default;
        ~ComboItem();

        bool IsDisabled() const { return m_IsDisabled; }
        MeleeKey Key() const { return m_Key; }
        MeleeMode Mode() const { return m_Mode; }
        MeleeExecute When() const { return m_When; }
        bool AutoRelease() const { return m_AutoRelease; }
        const std::shared_ptr<Melee::Skill>& Skill() const { return m_Skill; }
        const OptionalValue<float>& HasDelay() const { return m_HasDelay; }

        // Seconds the charge must be held before a release, and the auto-release time.
        float GetTimeout(const Common::Args& args) const;
        bool CheckConditions(const Common::Args& args) const { return m_Conditions.Check(args); }

        // A charge item of the consumed charge key, consumed in this very frame.
        bool CheckConsumeCharge(const Input& input, const Common::Args& args) const;
        // A tap item of the consumed execute key.
        bool CheckConsumeExecuteTap(const Input& input, const Common::Args& args) const;
        // A charge item of the consumed execute key, held at least its timeout.
        bool CheckConsumeExecuteCharge(const Input& input, float chargeDuration, const Common::Args& args) const;

        // The skill's name, or "(none)".
        std::string ToString() const;

        void SetDisabled(bool disabled) { m_IsDisabled = disabled; }
        void SetKey(MeleeKey key) { m_Key = key; }
        void SetMode(MeleeMode mode) { m_Mode = mode; }
        void SetWhen(MeleeExecute when) { m_When = when; }
        void SetAutoRelease(bool autoRelease) { m_AutoRelease = autoRelease; }
        void SetTimeout(Common::PropertyGetDecimal timeout) { m_Timeout = std::move(timeout); }
        void SetHasDelay(OptionalValue<float> delay) { m_HasDelay = delay; }
        void SetSkill(std::shared_ptr<Melee::Skill> skill) { m_Skill = std::move(skill); }
        VisualScripting::ConditionList& MutableConditions() { return m_Conditions; }

        void Serialize(Engine::Archive& ar);

    private:
        bool IsPlayable() const { return !m_IsDisabled && m_Skill != nullptr; }
        // With the delay on, the last two execute presses must be at least that far apart.
        bool PassesDelay(const Input& input) const;

        bool m_IsDisabled = false;
        MeleeKey m_Key = MeleeKey::A;
        MeleeMode m_Mode = MeleeMode::Tap;
        MeleeExecute m_When = MeleeExecute::InOrder;
        bool m_AutoRelease = false;
        Common::PropertyGetDecimal m_Timeout;
        OptionalValue<float> m_HasDelay{false, DEFAULT_DELAY};
        VisualScripting::ConditionList m_Conditions;
        std::shared_ptr<Melee::Skill> m_Skill;
    };
}
