/*
 * Stores an instruction list beside a clip's own fields and starts that list, without waiting for
 * it, when the timeline reaches the clip.
 */
#include "Framework/Sequences/TrackInstructions.h"

#include "Framework/VisualScripting/RunSupport.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Common
{
    void ClipInstructions::Serialize(Engine::Archive& ar)
    {
        // The base fields go first, which keeps the documented stored order.
        Clip::Serialize(ar);
        ar("m_Instructions", m_Instructions);
    }

    void ClipInstructions::OnStart(const SequenceRun& run)
    {
        VisualScripting::RunnerConfig config = VisualScripting::RunnerConfig::Named("Sequence", run.Cancellation);
        VisualScripting::Detail::LogFault(m_Instructions.Run(run.Context, std::move(config)), "Sequence instructions");
    }
}
