#pragma once

#include "Framework/Sequences/Clip.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Common/EditorIcon.h"

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Enum.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Common
{
    // How the timeline editor draws a track's clips: spans with a start and an end, or points.
    enum class TrackKind : int32_t
    {
        Range = 0,
        SinglePoint = 1,
    };
    VELTRANE_ENUM(TrackKind, {{TrackKind::Range, "Range"}, {TrackKind::SinglePoint, "SinglePoint"}})

    // Whether the timeline editor lets a designer add clips to a track.
    enum class TrackAddClips : int32_t
    {
        Multiple = 0,
        OnlyOne = 1,
    };
    VELTRANE_ENUM(TrackAddClips, {{TrackAddClips::Multiple, "Multiple"}, {TrackAddClips::OnlyOne, "OnlyOne"}})

    // Whether the timeline editor lets a designer remove a track's clips.
    enum class TrackRemoveClips : int32_t
    {
        Allowed = 0,
        None = 1,
    };
    VELTRANE_ENUM(TrackRemoveClips, {{TrackRemoveClips::Allowed, "Allowed"}, {TrackRemoveClips::None, "None"}})

    // One row of a timed sequence: an ordered array of clips. Sequences store their tracks as
    // polymorphic values ("$type": the track's class name), so every concrete track is registered
    // with Track among its bases.
    class Track
    {
    public:
        Track() = default;
        Track(const Track&) = delete;
        Track& operator=(const Track&) = delete;
        virtual ~Track() = default;

        virtual size_t ClipCount() const = 0;
        // Null past the end.
        virtual Clip* GetClip(size_t index) = 0;
        const Clip* GetClip(size_t index) const { return const_cast<Track*>(this)->GetClip(index); }

        virtual void Serialize(Engine::Archive&) {}

        // What the timeline editor asks of a track; the run never reads these. The answers here are
        // the framework's defaults. A clip is drawn between its left and right handles, joined by
        // the middle connection; a selected connection keeps its normal colour unless the track
        // says otherwise.
        virtual TrackKind Kind() const { return TrackKind::Range; }
        virtual TrackAddClips AddClips() const { return TrackAddClips::Multiple; }
        virtual TrackRemoveClips RemoveClips() const { return TrackRemoveClips::Allowed; }
        virtual Engine::Color ColorConnectionLeftNormal() const { return Theme::TEXT_LIGHT; }
        virtual Engine::Color ColorConnectionMiddleNormal() const { return Theme::TEXT_LIGHT; }
        virtual Engine::Color ColorConnectionRightNormal() const { return Theme::TEXT_LIGHT; }
        virtual Engine::Color ColorConnectionLeftSelected() const { return ColorConnectionLeftNormal(); }
        virtual Engine::Color ColorConnectionMiddleSelected() const { return ColorConnectionMiddleNormal(); }
        virtual Engine::Color ColorConnectionRightSelected() const { return ColorConnectionRightNormal(); }
        virtual bool IsConnectionLeftThin() const { return false; }
        virtual bool IsConnectionMiddleThin() const { return false; }
        virtual bool IsConnectionRightThin() const { return false; }
        virtual Engine::Color ColorClipNormal() const { return Theme::TEXT_LIGHT; }
        virtual Engine::Color ColorClipSelected() const { return Theme::WHITE; }
        // The icon clips are drawn with; no name means the editor's plain clip.
        virtual IconRef ClipIcon() const { return {}; }
        virtual bool HasInspector() const { return true; }
    };

    // A track's editor answers as the catalogue prints them.
    nlohmann::json TrackEditorJson(const Track& track);

    // A track whose clips are all of one kind, stored by value in m_Clips (plain objects, no "$type").
    template <class TClip>
    class TTrack : public Track
    {
        static_assert(std::is_base_of_v<Clip, TClip>, "a track holds clips");

    public:
        TTrack() = default;
        explicit TTrack(std::vector<TClip> clips) : m_Clips(std::move(clips)) {}

        size_t ClipCount() const override { return m_Clips.size(); }
        TClip* GetClip(size_t index) override { return index < m_Clips.size() ? &m_Clips[index] : nullptr; }
        const TClip* GetClip(size_t index) const { return index < m_Clips.size() ? &m_Clips[index] : nullptr; }

        std::vector<TClip>& Clips() { return m_Clips; }
        const std::vector<TClip>& Clips() const { return m_Clips; }

        void Serialize(Engine::Archive& ar) override { ar("m_Clips", m_Clips); }

    protected:
        std::vector<TClip> m_Clips;
    };
}
