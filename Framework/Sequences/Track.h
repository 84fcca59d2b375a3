#pragma once

#include "Framework/Sequences/Clip.h"

#include "Engine/Serialization/Archive.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Common
{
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
    };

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
