/*
 * Judges blows against a raised guard and answers them. CanDefend tests the guard, then the arc,
 * then the parry window, and lowers the holder's defence only when all three leave the blow to be
 * blocked. OnDefend takes the verdict that came out and runs the matching response, while OnRaise
 * and OnLower put the guard pose on its layer and take it off again. What changes during a fight
 * is kept in the holder's combat component.
 */
#include "Melee/Runtime/DataAssets/Shield.h"

#include "Framework/Characters/Character.h"
#include "Framework/Properties/AssetTypes.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Degrees between the holder's forward axis and where the blow comes from (the reverse of
        // its direction). Worked in double so that a blow square to the side is exactly 90.
        double IncomingAngle(const Engine::Vector3& direction)
        {
            // Direction points the way the blow travels, so it is negated to point back to its
            // source: (0, 0, -1) becomes (0, 0, 1), straight ahead, and gives 0 degrees.
            const double x = -static_cast<double>(direction.x);
            const double y = -static_cast<double>(direction.y);
            const double z = -static_cast<double>(direction.z);
            // The forward axis has length 1, so the product of the lengths is the blow's own length.
            const double lengths = std::sqrt(x * x + y * y + z * z);
            // A blow without a direction counts as coming from the front, which also avoids a
            // division by zero.
            if (lengths < 1e-15) return 0.0;
            // Rounding can push the quotient slightly past 1, where acos would return NaN.
            const double cosine = std::clamp(z / lengths, -1.0, 1.0);
            return std::acos(cosine) * (180.0 / 3.14159265358979323846);
        }
    }

    // The default arc of 180 degrees reaches 90 to either side, so it covers the front half.
    Shield::Shield()
        : m_Angle(180.0), m_ParryTime(0.25), m_Defense(10.0), m_Cooldown(1.0), m_Recovery(1.0), m_Speed(1.0)
    {
    }

    std::string Shield::Name() const { return Common::AssetName(this); }

    float Shield::GetDefense(const Common::Args& args) const { return static_cast<float>(m_Defense.Get(args)); }
    float Shield::GetCooldown(const Common::Args& args) const { return static_cast<float>(m_Cooldown.Get(args)); }
    float Shield::GetRecovery(const Common::Args& args) const { return static_cast<float>(m_Recovery.Get(args)); }
    float Shield::GetAngle(const Common::Args& args) const { return static_cast<float>(m_Angle.Get(args)); }
    float Shield::GetParryTime(const Common::Args& args) const { return static_cast<float>(m_ParryTime.Get(args)); }

    Characters::DefenseOutput Shield::CanDefend(Characters::Character& holder, const Common::Args& args,
                                                const Characters::DefenseInput& input)
    {
        Characters::Combat& combat = holder.Combat();
        const Characters::Guard& guard = combat.Guard();
        if (!guard.IsRaised()) return Characters::DefenseOutput::NO_BLOCK;

        // A blow exactly on the edge of the arc is defended.
        const float halfArc = GetAngle(args) * 0.5f;
        // With an arc of 180, a blow from 90 degrees passes this test and one from 91 is not
        // blocked.
        if (IncomingAngle(input.Direction) > static_cast<double>(halfArc)) return Characters::DefenseOutput::NO_BLOCK;

        const float parryTime = GetParryTime(args);
        // Stays -1 in the output when the guard has no raise time; such a blow can be blocked or
        // break the guard, but not parried.
        float sinceRaised = -1.0f;
        if (guard.RaiseTime() >= 0.0f)
        {
            // With a parry time of 0.25, a guard raised at 10.0 parries a blow at 10.2 and merely
            // blocks one at 10.3. Returning here keeps the defence untouched.
            sinceRaised = holder.Time() - guard.RaiseTime();
            if (sinceRaised >= 0.0f && sinceRaised <= parryTime)
                return {true, input.Point, sinceRaised, Characters::DefenseVerdict::Parry};
        }

        // Lowered before the test, so the blow that uses up the defence already breaks it. From
        // 10, blows of power 4 leave 6 and 2 as blocks, and the third breaks.
        combat.SetCurrentDefense(combat.CurrentDefense() - input.Power);
        if (combat.CurrentDefense() <= std::numeric_limits<float>::denorm_min())
            return {false, input.Point, sinceRaised, Characters::DefenseVerdict::Break};
        return {true, input.Point, sinceRaised, Characters::DefenseVerdict::Block};
    }

    void Shield::OnDefend(const Common::Args& args, const Characters::DefenseOutput& output,
                          const Characters::HitReactionInput& reaction)
    {
        // Lowered ahead of the response, so the break response runs with the guard already down.
        if (output.Verdict == Characters::DefenseVerdict::Break)
            if (auto* holder = args.ComponentFromSelf<Characters::Character>()) holder->Combat().Guard().Lower();

        const TShieldResponse* response = nullptr;
        switch (output.Verdict)
        {
            case Characters::DefenseVerdict::Block: response = &m_Block; break;
            case Characters::DefenseVerdict::Parry: response = &m_Parry; break;
            case Characters::DefenseVerdict::Break: response = &m_Break; break;
            case Characters::DefenseVerdict::None:
                throw Engine::ArgumentError("a shield has no response to a blow it did not defend (verdict None)");
            default: throw Engine::ArgumentOutOfRange("output.Verdict");
        }
        // Never null here: the cases that pick no response have thrown.
        response->Run(args, output, reaction);
    }

    void Shield::OnRaise(Characters::Character& holder)
    {
        Characters::StateSettings settings;
        settings.Delay = 0.0f;
        // Resolved at each raise against the holder's object, so the pose speed may differ between
        // holders of one shield.
        settings.Speed = static_cast<float>(m_Speed.Get(&holder.GetGameObject()));
        settings.Weight = 1.0f;
        settings.TransitionIn = m_TransitionIn;
        settings.TransitionOut = m_TransitionOut;
        holder.States().SetState(m_State, m_Layer, Characters::BlendMode::Blend, settings);
    }

    // Stops by layer, not by state, so m_Layer must not change between raise and lower.
    void Shield::OnLower(Characters::Character& holder) { holder.States().Stop(m_Layer, 0.0f, m_TransitionOut); }

    void Shield::Serialize(Engine::Archive& ar)
    {
        ar("m_Priority", m_Priority);
        ar("m_Angle", m_Angle);
        ar("m_ParryTime", m_ParryTime);
        ar("m_Defense", m_Defense);
        ar("m_Cooldown", m_Cooldown);
        ar("m_Recovery", m_Recovery);
        ar("m_State", m_State);
        ar("m_Layer", m_Layer);
        ar("m_Speed", m_Speed);
        ar("m_TransitionIn", m_TransitionIn);
        ar("m_TransitionOut", m_TransitionOut);
        ar("m_Block", m_Block);
        ar("m_Parry", m_Parry);
        ar("m_Break", m_Break);
    }
}
