#pragma once

#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Reaction.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/InstructionList.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // What a shield plays for one verdict: a hit reaction on the holder, a pooled effect at the
    // contact point and an instruction list.
    //
    // Stored fields: m_Reaction (none), m_Effect (object property of an effect template, none),
    // m_InstructionsList (empty).
    class TShieldResponse
    {
    public:
        // Pool size and seconds out of a response's effect.
        static constexpr int32_t POOL_COUNT = 5;
        static constexpr float POOL_DURATION = 5.0f;

        virtual ~TShieldResponse() = default;

        // `args` self is the holder, target the attacker. A holder without a character skips the
        // reaction; the effect and the instructions still play.
        void Run(const Common::Args& args, const Characters::DefenseOutput& output,
                 const Characters::HitReactionInput& reactionInput) const;

        const std::shared_ptr<Characters::TReaction>& Reaction() const { return m_Reaction; }
        void SetReaction(std::shared_ptr<Characters::TReaction> reaction) { m_Reaction = std::move(reaction); }
        void SetEffect(Common::PropertyGetGameObject effect) { m_Effect = std::move(effect); }
        VisualScripting::InstructionList& MutableInstructions() { return m_InstructionsList; }

        void Serialize(Engine::Archive& ar);

    protected:
        TShieldResponse() = default;

    private:
        std::shared_ptr<Characters::TReaction> m_Reaction;
        Common::PropertyGetGameObject m_Effect;
        VisualScripting::InstructionList m_InstructionsList;
    };

    class ShieldResponseBlock : public TShieldResponse
    {
    };

    class ShieldResponseParry : public TShieldResponse
    {
    };

    class ShieldResponseBreak : public TShieldResponse
    {
    };
}
