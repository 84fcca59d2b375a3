#pragma once

#include "Melee/Runtime/Classes/Skill/MeleeDirection.h"
#include "Melee/Runtime/Classes/Skill/MeleeStrikers.h"

#include "Engine/Core/IdString.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // What a skill's strike does: the direction of the blow, the sub-steps of each frame's sweep and
    // which strikers take part.
    //
    // Stored fields: m_Direction (Forward), m_Predictions (1), m_UseStrikers (All), m_Id ("striker-id").
    class SkillStrike
    {
    public:
        static constexpr const char* DEFAULT_STRIKER_ID = "striker-id";

        MeleeDirection Direction() const { return m_Direction; }
        int32_t Predictions() const { return m_Predictions; }
        MeleeStrikers UseStrikers() const { return m_UseStrikers; }
        const Engine::IdString& Id() const { return m_Id; }

        void SetDirection(MeleeDirection direction) { m_Direction = direction; }
        void SetPredictions(int32_t predictions) { m_Predictions = predictions; }
        void SetUseStrikers(MeleeStrikers use) { m_UseStrikers = use; }
        void SetId(Engine::IdString id) { m_Id = std::move(id); }

        // Whether a striker with this identifier takes part. A value of m_UseStrikers that no case
        // names is an Engine::ArgumentOutOfRange.
        bool UseStriker(const Engine::IdString& strikerId) const;

        void Serialize(Engine::Archive& ar);

    private:
        MeleeDirection m_Direction = MeleeDirection::Forward;
        int32_t m_Predictions = 1;
        MeleeStrikers m_UseStrikers = MeleeStrikers::All;
        Engine::IdString m_Id{DEFAULT_STRIKER_ID};
    };
}
