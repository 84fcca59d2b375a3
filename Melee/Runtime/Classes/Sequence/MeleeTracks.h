/*
 * Declares the tracks that hold a melee sequence's authored clips and tell the timeline editor how
 * to show them. A shared template puts the clip in at construction and sets the add and remove
 * policy; each derived track overrides only the kind, colours, bar thickness, icon or inspector
 * answers it needs. MeleeSequence creates its tracks with the default constructors and finds the
 * phases track by its type, so the types also serve as lookup keys.
 */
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
    // constructor makes the default clip, the other makes the given clip the only one. The timeline
    // editor may not add a second clip; what a track does not answer below is the framework's default.
    template <class TClip>
    class TTrackMelee : public Common::TTrack<TClip>
    {
    public:
        // The `this->` is required: m_Clips belongs to a base that depends on TClip, where an
        // unqualified name would not be found.
        TTrackMelee() { this->m_Clips.emplace_back(); }
        // Delegating first guarantees that slot 0 exists before it is assigned. The clip is moved
        // in, so a move-only kind such as ClipMeleeMotionWarping works too.
        explicit TTrackMelee(TClip clip) : TTrackMelee() { this->m_Clips[0] = std::move(clip); }

        Common::TrackAddClips AddClips() const override { return Common::TrackAddClips::OnlyOne; }
        // Removal can leave the track empty despite the constructors, so check ClipCount() before
        // reading clip 0, as MeleeSequence::PhasesClip does.
        Common::TrackRemoveClips RemoveClips() const override { return Common::TrackRemoveClips::Allowed; }
    };

    // The clip's two edges divide the bar into three parts: left of it is anticipation, the clip
    // itself is the strike, and right of it is recovery. Moving an edge therefore changes two
    // phases at once.
    class TrackMeleePhases : public TTrackMelee<ClipMeleePhases>
    {
    public:
        using TTrackMelee::TTrackMelee;

        Common::TrackKind Kind() const override { return Common::TrackKind::Range; }
        // Anticipation, strike and recovery in three colours; the strike's bar stands out.
        Engine::Color ColorConnectionLeftNormal() const override { return Common::Theme::BLUE; }
        Engine::Color ColorConnectionMiddleNormal() const override { return Common::Theme::GREEN; }
        Engine::Color ColorConnectionRightNormal() const override { return Common::Theme::YELLOW; }
        bool IsConnectionLeftThin() const override { return true; }
        bool IsConnectionMiddleThin() const override { return false; }
        bool IsConnectionRightThin() const override { return true; }
        // Normal and selected share one colour, so selecting the clip does not change its tint.
        Engine::Color ColorClipNormal() const override { return Common::Theme::WHITE; }
        Engine::Color ColorClipSelected() const override { return Common::Theme::WHITE; }
        bool HasInspector() const override { return false; }
    };

    // The thickness pattern is the reverse of the phases track: the span itself is thin and the
    // parts outside it are not. Only the middle colour is set here; the outer parts keep the
    // framework's.
    class TrackMeleeCancel : public TTrackMelee<ClipMeleeCancel>
    {
    public:
        using TTrackMelee::TTrackMelee;

        // One constant feeds the clip colours and the icon tint, so changing it here keeps them in
        // step.
        static constexpr Engine::Color HANDLE_COLOR = Common::Theme::RED;

        Common::TrackKind Kind() const override { return Common::TrackKind::Range; }
        Engine::Color ColorConnectionMiddleNormal() const override { return Common::Theme::RED; }
        bool IsConnectionLeftThin() const override { return false; }
        bool IsConnectionMiddleThin() const override { return true; }
        bool IsConnectionRightThin() const override { return false; }
        Engine::Color ColorClipNormal() const override { return HANDLE_COLOR; }
        Engine::Color ColorClipSelected() const override { return HANDLE_COLOR; }
        // Tinted with the clip colour; made anew on each request.
        Common::IconRef ClipIcon() const override { return {"IconMeleeSequenceClipCancel", HANDLE_COLOR}; }
        bool HasInspector() const override { return false; }
    };

    // A single point, since its clip is always built with length 0. There is no span to colour, so
    // only the part to the left, before root motion may move the attacker, gets a colour of its
    // own.
    class TrackMeleeRootMotionPosition : public TTrackMelee<ClipMeleeRootMotionPosition>
    {
    public:
        using TTrackMelee::TTrackMelee;

        static constexpr Engine::Color HANDLE_COLOR = Common::Theme::YELLOW;

        Common::TrackKind Kind() const override { return Common::TrackKind::SinglePoint; }
        Engine::Color ColorConnectionLeftNormal() const override { return Common::Theme::YELLOW; }
        Engine::Color ColorClipNormal() const override { return HANDLE_COLOR; }
        Engine::Color ColorClipSelected() const override { return HANDLE_COLOR; }
        Common::IconRef ClipIcon() const override { return {"IconMeleeSequenceClipPosition", HANDLE_COLOR}; }
        bool HasInspector() const override { return false; }
    };

    // Built like the position track, with its own colour and icon so that the two moments can be
    // told apart on the timeline.
    class TrackMeleeRootMotionRotation : public TTrackMelee<ClipMeleeRootMotionRotation>
    {
    public:
        using TTrackMelee::TTrackMelee;

        static constexpr Engine::Color HANDLE_COLOR = Common::Theme::TEAL;

        Common::TrackKind Kind() const override { return Common::TrackKind::SinglePoint; }
        Engine::Color ColorConnectionLeftNormal() const override { return Common::Theme::TEAL; }
        Engine::Color ColorClipNormal() const override { return HANDLE_COLOR; }
        Engine::Color ColorClipSelected() const override { return HANDLE_COLOR; }
        Common::IconRef ClipIcon() const override { return {"IconMeleeSequenceClipRotation", HANDLE_COLOR}; }
        bool HasInspector() const override { return false; }
    };

    // Its clips carry conditions, easing and locations, so it keeps the framework's inspector.
    class TrackMeleeMotionWarping : public TTrackMelee<ClipMeleeMotionWarping>
    {
    public:
        using TTrackMelee::TTrackMelee;

        Common::TrackKind Kind() const override { return Common::TrackKind::Range; }
        // Selection shows on the span rather than on the handles: the middle part turns to the
        // lighter purple while the clip colour stays white in both states.
        Engine::Color ColorConnectionMiddleNormal() const override { return Common::Theme::PURPLE; }
        Engine::Color ColorConnectionMiddleSelected() const override { return Common::Theme::PURPLE_LIGHT; }
        Engine::Color ColorClipNormal() const override { return Common::Theme::WHITE; }
        Engine::Color ColorClipSelected() const override { return Common::Theme::WHITE; }
    };
}
