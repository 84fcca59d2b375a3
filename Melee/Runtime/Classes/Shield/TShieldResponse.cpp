/*
 * Answers one shield verdict by playing, in this order, the holder's reaction, a pooled effect at
 * the contact point and the instruction list. The reaction and the effect are each skipped on
 * their own when they are missing, so neither can keep the instructions from running. The order
 * matters to the instructions, which run after the other two have been started.
 */
#include "Melee/Runtime/Classes/Shield/TShieldResponse.h"

#include "Melee/Runtime/Classes/Skill/SkillEffects.h"

#include "Framework/Characters/Character.h"
#include "Framework/Services/PoolManager.h"

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    void TShieldResponse::Run(const Common::Args& args, const Characters::DefenseOutput& output,
                              const Characters::HitReactionInput& reactionInput) const
    {
        Engine::GameObject* holderObject = args.Self();
        if (m_Reaction)
        {
            // A holder that is gone, or has no character, has nobody to react.
            if (auto* holder = args.ComponentFromSelf<Characters::Character>())
                m_Reaction->Run(*holder, args, reactionInput);
        }

        if (Engine::GameObject* effect = m_Effect.Get(args))
        {
            // The blow's direction reaches us in the holder's space; the effect lives in the world.
            Engine::Vector3 direction = reactionInput.Direction;
            // With no holder there is no rotation to apply, and the direction is used as it came.
            if (holderObject)
                direction = Engine::Math::TransformDirection(holderObject->GetTransform().Rotation(), direction);
            Common::PoolManager::Instance().Pick(effect, output.Point, SkillEffects::GetRotation(direction),
                                                 POOL_COUNT, POOL_DURATION);
        }

        m_InstructionsList.Run(args);
    }

    void TShieldResponse::Serialize(Engine::Archive& ar)
    {
        ar("m_Reaction", m_Reaction);
        ar("m_Effect", m_Effect);
        ar("m_InstructionsList", m_InstructionsList);
    }
}
