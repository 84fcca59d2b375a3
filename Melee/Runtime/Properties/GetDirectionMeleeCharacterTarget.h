#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Core/Math.h"

#include <string>

namespace Veltrane::Runtime::Melee
{
    // The offset from a character towards its primary combat target, scaled by the ratio:
    // (target - character) x clamp(ratio, 0, 1). An offset from the character, not a point; zero
    // without a character or a target. The soft-lock shot looks along it.
    //
    // Stored fields: m_Character (the player), m_Ratio (0.5; acts clamped to [0, 1]).
    // Label "{character} Target".
    class GetDirectionMeleeCharacterTarget : public Common::PropertyTypeGetDirection
    {
    public:
        static constexpr float DEFAULT_RATIO = 0.5f;

        GetDirectionMeleeCharacterTarget();
        GetDirectionMeleeCharacterTarget(Common::PropertyGetGameObject character, float ratio)
            : m_Character(std::move(character)), m_Ratio(ratio)
        {
        }

        Engine::Vector3 Get(const Common::Args& args) const override;
        std::string String() const override { return m_Character.String() + " Target"; }
        void Serialize(Engine::Archive& ar) override;

        float Ratio() const { return m_Ratio; }

        // The player and ratio 0.5.
        static Common::PropertyGetDirection Create();

    private:
        Common::PropertyGetGameObject m_Character;
        float m_Ratio = DEFAULT_RATIO;
    };
}
