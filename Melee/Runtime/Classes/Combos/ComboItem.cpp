/*
 * Decides whether one combo item answers the press that the input buffer consumed. A charge item
 * is checked twice, by CheckConsumeCharge when the charge starts and by CheckConsumeExecuteCharge
 * when it is released; other items are checked once, by CheckConsumeExecuteTap.
 */
#include "Melee/Runtime/Classes/Combos/ComboItem.h"

#include "Melee/Runtime/Classes/Stance/Input.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Properties/AssetTypes.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Time/Time.h"

namespace Veltrane::Runtime::Melee
{
    ComboItem::ComboItem() : m_Timeout(DEFAULT_TIMEOUT) {}

    ComboItem::ComboItem(MeleeKey key, MeleeMode mode, std::shared_ptr<Melee::Skill> skill)
        : m_Key(key), m_Mode(mode), m_Timeout(DEFAULT_TIMEOUT), m_Skill(std::move(skill))
    {
    }

    ComboItem::~ComboItem() = default;

    float ComboItem::GetTimeout(const Common::Args& args) const { return static_cast<float>(m_Timeout.Get(args)); }

    bool ComboItem::PassesDelay(const Input& input) const
    {
        // The bound is inclusive: a delay of 0.5 passes at 0.5 s between presses and fails at 0.4
        // s.
        return !m_HasDelay.IsEnabled() || m_HasDelay.Value() <= input.TimeBetweenExecutions();
    }

    bool ComboItem::CheckConsumeCharge(const Input& input, const Common::Args&) const
    {
        if (!IsPlayable()) return false;
        if (m_Mode != MeleeMode::Charge) return false;
        // Limits the match to the frame in which the charge became active, so later frames of the
        // same hold do not match again. The timeout plays no part until the release.
        if (input.ChargeActiveFrame() != static_cast<int32_t>(Engine::Time::FrameCount())) return false;
        if (m_Key != input.ChargeKey()) return false;
        return PassesDelay(input);
    }

    bool ComboItem::CheckConsumeExecuteTap(const Input& input, const Common::Args&) const
    {
        if (!IsPlayable()) return false;
        if (m_Key != input.ExecuteKey()) return false;
        if (m_Mode == MeleeMode::Charge) return false;
        return PassesDelay(input);
    }

    bool ComboItem::CheckConsumeExecuteCharge(const Input& input, float chargeDuration, const Common::Args& args) const
    {
        if (!IsPlayable()) return false;
        if (m_Key != input.ExecuteKey()) return false;
        if (m_Mode != MeleeMode::Charge) return false;
        // Holding for exactly the timeout is enough. Written as a negated comparison, it also
        // rejects a NaN duration or timeout.
        if (!(chargeDuration >= GetTimeout(args))) return false;
        return PassesDelay(input);
    }

    std::string ComboItem::ToString() const
    {
        // An item without a skill still gets a label.
        return m_Skill ? Common::AssetName(m_Skill.get()) : std::string(Common::NONE_LABEL);
    }

    void ComboItem::Serialize(Engine::Archive& ar)
    {
        ar("m_IsDisabled", m_IsDisabled);
        ar("m_Key", m_Key);
        ar("m_Mode", m_Mode);
        ar("m_When", m_When);
        ar("m_AutoRelease", m_AutoRelease);
        ar("m_Timeout", m_Timeout);
        ar("m_HasDelay", m_HasDelay);
        ar("m_Conditions", m_Conditions);
        ar("m_Skill", m_Skill);
    }
}
