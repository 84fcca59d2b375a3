#pragma once

#include "Framework/Sequences/Clip.h"
#include "Framework/Sequences/Track.h"

#include "Framework/VisualScripting/InstructionList.h"

#include <utility>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // A point of the timeline that starts an instruction list when the run reaches it. The list
    // runs with the run's context and cancellation flag and is not awaited: the sequence goes on
    // while it runs. A fault of the list is logged.
    //
    // Stored fields: those of Clip, then m_Instructions.
    class ClipInstructions : public Clip
    {
    public:
        ClipInstructions() = default;
        explicit ClipInstructions(float time, VisualScripting::InstructionList instructions = {})
            : Clip(time), m_Instructions(std::move(instructions))
        {
        }

        const VisualScripting::InstructionList& Instructions() const { return m_Instructions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void OnStart(const SequenceRun& run) override;

    private:
        VisualScripting::InstructionList m_Instructions;
    };

    // The framework's instruction track; it starts without clips.
    class TrackInstructions : public TTrack<ClipInstructions>
    {
    public:
        TrackInstructions() = default;
        explicit TrackInstructions(std::vector<ClipInstructions> clips) : TTrack(std::move(clips)) {}
    };
}
