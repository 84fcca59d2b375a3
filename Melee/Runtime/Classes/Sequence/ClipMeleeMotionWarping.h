#pragma once

#include "Melee/Runtime/Classes/Utilities/Easing.h"

#include "Framework/Common/Args.h"
#include "Framework/Common/Location.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Sequences/Clip.h"
#include "Framework/VisualScripting/ConditionList.h"

#include <optional>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // The span over which the attacker (and its target) are carried to the warp locations. Default
    // start 0, length 0.3.
    //
    // Stored fields: those of Clip, then m_Conditions (empty), m_Easing (QuadInOut), m_Self (a
    // self-to-target location), m_Target (none, stored as null:
    // the target is not carried).
    class ClipMeleeMotionWarping : public Common::Clip
    {
    public:
        static constexpr float DEFAULT_TIME = 0.0f;
        static constexpr float DEFAULT_DURATION = 0.3f;

        ClipMeleeMotionWarping();
        explicit ClipMeleeMotionWarping(float time);
        ClipMeleeMotionWarping(float time, float duration);

        // Location properties own their kinds, so the clip moves but does not copy.
        ClipMeleeMotionWarping(ClipMeleeMotionWarping&&) noexcept = default;
        ClipMeleeMotionWarping& operator=(ClipMeleeMotionWarping&&) noexcept = default;

        Melee::Easing Easing() const { return m_Easing; }
        // Tested anew on every call.
        bool CheckConditions(const Common::Args& args) const { return m_Conditions.Check(args); }
        // The empty location when the property is missing.
        Common::Location GetLocationSelf(const Common::Args& args) const;
        Common::Location GetLocationTarget(const Common::Args& args) const;

        VisualScripting::ConditionList& Conditions() { return m_Conditions; }
        void SetEasing(Melee::Easing easing) { m_Easing = easing; }
        void SetSelf(std::optional<Common::PropertyGetLocation> self) { m_Self = std::move(self); }
        void SetTarget(std::optional<Common::PropertyGetLocation> target) { m_Target = std::move(target); }

        void Serialize(Engine::Archive& ar) override;

    private:
        VisualScripting::ConditionList m_Conditions;
        Melee::Easing m_Easing = Melee::Easing::QuadInOut;
        std::optional<Common::PropertyGetLocation> m_Self;
        std::optional<Common::PropertyGetLocation> m_Target;
    };
}
