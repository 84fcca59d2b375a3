#pragma once

#include "Melee/Runtime/Classes/Sequence/ClipMeleeCancel.h"
#include "Melee/Runtime/Classes/Sequence/ClipMeleeMotionWarping.h"
#include "Melee/Runtime/Classes/Sequence/ClipMeleePhases.h"
#include "Melee/Runtime/Classes/Sequence/ClipMeleeRootMotionPosition.h"
#include "Melee/Runtime/Classes/Sequence/ClipMeleeRootMotionRotation.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Common/EditorIcon.h"
#include "Framework/Sequences/Track.h"

#include "Engine/Core/Math.h"

#include <utility>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    // The five tracks of a melee sequence each hold exactly one clip of their own kind: the default
    // constructor makes the default clip, the other makes the given clip the only one.
    template <class TClip>
    class TTrackMelee : public Common::TTrack<TClip>
    {
    public:
        TTrackMelee() { this->m_Clips.emplace_back(); }
        explicit TTrackMelee(TClip clip) : TTrackMelee() { this->m_Clips[0] = std::move(clip); }
    };

    class TrackMeleePhases : public TTrackMelee<ClipMeleePhases>
    {
    public:
        using TTrackMelee::TTrackMelee;
    };

    class TrackMeleeCancel : public TTrackMelee<ClipMeleeCancel>
    {
    public:
        using TTrackMelee::TTrackMelee;

        static constexpr Engine::Color HANDLE_COLOR = Common::Theme::RED;
        // The timeline's clip icon, tinted with the clip colour; made anew on each request.
        static Common::IconRef ClipIcon() { return {"IconMeleeSequenceClipCancel", HANDLE_COLOR}; }
    };

    class TrackMeleeRootMotionPosition : public TTrackMelee<ClipMeleeRootMotionPosition>
    {
    public:
        using TTrackMelee::TTrackMelee;

        static constexpr Engine::Color HANDLE_COLOR = Common::Theme::YELLOW;
        static Common::IconRef ClipIcon() { return {"IconMeleeSequenceClipPosition", HANDLE_COLOR}; }
    };

    class TrackMeleeRootMotionRotation : public TTrackMelee<ClipMeleeRootMotionRotation>
    {
    public:
        using TTrackMelee::TTrackMelee;

        static constexpr Engine::Color HANDLE_COLOR = Common::Theme::TEAL;
        static Common::IconRef ClipIcon() { return {"IconMeleeSequenceClipRotation", HANDLE_COLOR}; }
    };

    class TrackMeleeMotionWarping : public TTrackMelee<ClipMeleeMotionWarping>
    {
    public:
        using TTrackMelee::TTrackMelee;
    };
}
