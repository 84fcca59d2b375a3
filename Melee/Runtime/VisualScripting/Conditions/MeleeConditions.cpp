/*
 * Answers yes-or-no questions about a character's melee state for visual scripts: time since a
 * block, break or parry, equipped weapon, current phase, input direction, blocking and the last
 * cancel. The Run methods resolve the character from the call's arguments and return false if
 * there is none, then query its combat component or its melee stance. Two shared bases hold the
 * common work and leave the varying part to overrides, the timestamp in one case and the direction
 * sign in the other. Serialize methods chain to their base before handling their own field.
 */
#include "Melee/Runtime/VisualScripting/Conditions/MeleeConditions.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"

#include "Framework/Cameras/MainCamera.h"
#include "Framework/Characters/Character.h"
#include "Framework/Combat/Combat.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace Veltrane::Runtime::Melee
{
    Characters::Character* ResolveCharacter(const Common::PropertyGetGameObject& property, const Common::Args& args)
    {
        Engine::GameObject* object = property.Get(args);
        return object ? object->GetComponent<Characters::Character>() : nullptr;
    }

    std::string PhaseMaskText(MeleePhaseMask mask)
    {
        // Bit 1 is a phase of its own, labelled "None"; a mask of 0 matches no row and gives an
        // empty text. A mask of 24 is 8 + 16 and reads "Anticipation, Strike".
        static constexpr std::array<std::pair<int32_t, const char*>, 6> NAMES{{{1, "None"},
                                                                                {2, "Reaction"},
                                                                                {4, "Charge"},
                                                                                {8, "Anticipation"},
                                                                                {16, "Strike"},
                                                                                {32, "Recovery"}}};
        std::string text;
        for (const auto& [bit, name] : NAMES)
        {
            if ((static_cast<int32_t>(mask) & bit) == 0) continue;
            if (!text.empty()) text += ", ";
            text += name;
        }
        return text;
    }

    TConditionMeleeCharacter::TConditionMeleeCharacter() : m_Character(Common::GetGameObjectPlayer::Create()) {}

    TConditionMeleeCharacter::TConditionMeleeCharacter(Common::PropertyGetGameObject character)
        : m_Character(std::move(character))
    {
    }

    void TConditionMeleeCharacter::Serialize(Engine::Archive& ar)
    {
        Condition::Serialize(ar);
        ar("m_Character", m_Character);
    }

    TConditionMeleeCompareTime::TConditionMeleeCompareTime()
        : TConditionMeleeCharacter(Common::GetGameObjectSelf::Create()), m_Time(Common::GetDecimalConstant::Create(1.0))
    {
    }

    std::string TConditionMeleeCompareTime::Title() const
    {
        return std::string(Kind()) + " Time of " + m_Character.String() + " < " + m_Time.String();
    }

    void TConditionMeleeCompareTime::Serialize(Engine::Archive& ar)
    {
        TConditionMeleeCharacter::Serialize(ar);
        ar("m_Time", m_Time);
    }

    bool TConditionMeleeCompareTime::Run(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return false;
        const float now = character->Time();
        const float last = LastTime(character->Combat());
        // With the clock at 12.5 and the last event at 12.0, 0.5 has elapsed, which is under a
        // limit of 1 and so true. The comparison is strict: at exactly 1 the answer is false.
        const float elapsed = now - last;
        return m_Time.Get(args) > static_cast<double>(elapsed);
    }

    // The three overrides supply just the timestamp; resolving the character and comparing stay in
    // the base's Run.
    float ConditionMeleeCompareTimeLastBlock::LastTime(const Characters::Combat& combat) const
    {
        return combat.LastBlockTime();
    }

    float ConditionMeleeCompareTimeLastBreak::LastTime(const Characters::Combat& combat) const
    {
        return combat.LastBreakTime();
    }

    float ConditionMeleeCompareTimeLastParry::LastTime(const Characters::Combat& combat) const
    {
        return combat.LastParryTime();
    }

    ConditionMeleeHasEquipped::ConditionMeleeHasEquipped()
        : m_Weapon(Common::GetWeaponNone::Create())
    {
    }

    std::string ConditionMeleeHasEquipped::Title() const
    {
        return "has " + m_Character.String() + " Equipped " + m_Weapon.String();
    }

    void ConditionMeleeHasEquipped::Serialize(Engine::Archive& ar)
    {
        TConditionMeleeCharacter::Serialize(ar);
        ar("m_Weapon", m_Weapon);
    }

    bool ConditionMeleeHasEquipped::Run(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return false;
        const std::shared_ptr<Characters::TWeapon> weapon = m_Weapon.Get(args);
        // The cast gives null for a null weapon as well as for one of another class, so the check
        // below covers both. The shared pointer above keeps the asset alive while the raw pointer
        // is in use.
        const auto* melee = dynamic_cast<const MeleeWeapon*>(weapon.get());
        if (!melee) return false;
        return character->Combat().IsEquipped(melee);
    }

    std::string ConditionMeleeInPhase::Title() const
    {
        return m_Character.String() + " is " + PhaseMaskText(m_Phases);
    }

    void ConditionMeleeInPhase::Serialize(Engine::Archive& ar)
    {
        TConditionMeleeCharacter::Serialize(ar);
        ar("m_Phases", m_Phases);
    }

    bool ConditionMeleeInPhase::Run(const Common::Args& args) const
    {
        Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return false;
        const MeleeStance& stance = character->Combat().RequestStance<MeleeStance>();
        // One shared bit is enough: phase 16 against mask 24 gives 16 and passes, phase 32 gives 0
        // and fails. An empty mask is never met.
        return (static_cast<int32_t>(stance.CurrentPhase()) & static_cast<int32_t>(m_Phases)) > 0;
    }

    std::string TConditionMeleeInput::Title() const
    {
        return "is " + m_Character.String() + " " + Direction() + " Target";
    }

    bool TConditionMeleeInput::Run(const Common::Args& args) const
    {
        if (!Cameras::MainCamera::Get()) return false;
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return false;

        const Engine::Vector3 direction = character->InputDirection();
        // This is a squared length, so the cut-off corresponds to an input of about 0.00001; below
        // it there is no direction to judge.
        if (glm::dot(direction, direction) < 9.9999994e-11f) return false;

        const Engine::GameObject* target = character->Combat().Targets().Primary();
        if (!target) return false;

        Engine::Vector3 toTarget =
            target->GetTransform().Position() - character->GetGameObject().GetTransform().Position();
        toTarget.y = 0.0f;

        const Engine::Vector3 localTarget = Cameras::MainCamera::InverseTransformDirection(toTarget);
        const Engine::Vector3 localInput = Cameras::MainCamera::InverseTransformDirection(direction);
        // A negative sign from the subclass turns the target vector round, so the same angle test
        // then asks whether the input points away.
        const glm::vec2 target2 = glm::vec2(localTarget.x, localTarget.z) * DirectionSign();
        const glm::vec2 input2(localInput.x, localInput.z);

        const float root = std::sqrt(glm::dot(input2, input2) * glm::dot(target2, target2));
        // Here one vector has almost no length, for instance when the character stands on the
        // target's spot, and dividing by it would be meaningless; the condition counts as met.
        if (root < 1e-15f) return true;
        // Rounding can push the quotient slightly past 1, where acos yields NaN and the comparison
        // below would fail.
        const float cosine = std::clamp(glm::dot(input2, target2) / root, -1.0f, 1.0f);
        const float angle = std::acos(cosine) * 57.29578f;
        // Input (1, 0) with target (1, 1) gives a cosine of about 0.707 and 45 degrees, so true;
        // with the target vector reversed it is 135 degrees and false.
        return angle <= 90.0f;
    }

    std::string ConditionMeleeIsBlocking::Title() const { return m_Character.String() + " Blocking"; }

    bool ConditionMeleeIsBlocking::Run(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        return character && character->Combat().Guard().IsRaised();
    }

    std::string ConditionMeleeWasCanceled::Title() const
    {
        return "last Cancel on " + m_Character.String() + " was Successful";
    }

    bool ConditionMeleeWasCanceled::Run(const Common::Args& args) const
    {
        Characters::Character* character = ResolveCharacter(m_Character, args);
        // False covers both a cancel that did not succeed and a character that could not be
        // resolved.
        if (!character) return false;
        return character->Combat().RequestStance<MeleeStance>().LastCancelSuccessful();
    }
}
