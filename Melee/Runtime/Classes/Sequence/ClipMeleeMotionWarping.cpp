/*
 * Builds the motion-warping clip, stores it and resolves its two locations on demand. Each getter
 * evaluates its property against the caller's args at the moment of the call and keeps nothing, so
 * two calls may differ. The shorter constructors delegate to the longest one, the single place
 * where m_Self gets its default.
 */
#include "Melee/Runtime/Classes/Sequence/ClipMeleeMotionWarping.h"

#include "Melee/Runtime/Properties/GetLocationMeleeSelfToTarget.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    ClipMeleeMotionWarping::ClipMeleeMotionWarping() : ClipMeleeMotionWarping(DEFAULT_TIME, DEFAULT_DURATION) {}

    ClipMeleeMotionWarping::ClipMeleeMotionWarping(float time) : ClipMeleeMotionWarping(time, 0.0f) {}

    ClipMeleeMotionWarping::ClipMeleeMotionWarping(float time, float duration)
        : Clip(time, duration), m_Self(GetLocationMeleeSelfToTarget::Create())
    {
    }

    Common::Location ClipMeleeMotionWarping::GetLocationSelf(const Common::Args& args) const
    {
        return m_Self ? m_Self->Get(args) : Common::Location();
    }

    Common::Location ClipMeleeMotionWarping::GetLocationTarget(const Common::Args& args) const
    {
        return m_Target ? m_Target->Get(args) : Common::Location();
    }

    void ClipMeleeMotionWarping::Serialize(Engine::Archive& ar)
    {
        // The base fields go first, which keeps the stored order the header describes.
        Clip::Serialize(ar);
        ar("m_Conditions", m_Conditions);
        ar("m_Easing", m_Easing);
        ar("m_Self", m_Self);
        ar("m_Target", m_Target);
    }
}
