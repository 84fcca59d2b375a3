#pragma once

#include "Framework/Characters/AnimationAssets.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // The animation state a skill holds while it is being charged.
    //
    // Stored fields: m_State (state reference, nothing chosen), m_Layer (6).
    class SkillCharge
    {
    public:
        const Characters::StateReference& State() const { return m_State; }
        int32_t Layer() const { return m_Layer; }

        void SetState(Characters::StateReference state) { m_State = std::move(state); }
        void SetLayer(int32_t layer) { m_Layer = layer; }

        void Serialize(Engine::Archive& ar);

    private:
        Characters::StateReference m_State;
        int32_t m_Layer = 6;
    };
}
