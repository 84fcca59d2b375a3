#include "Framework/Sequences/RegisterSequences.h"

#include "Framework/Sequences/Track.h"
#include "Framework/Sequences/TrackInstructions.h"

#include "Engine/Serialization/TypeRegistry.h"

namespace Veltrane::Runtime::Common
{
    void RegisterSequences()
    {
        Engine::TypeRegistry::Instance().Register<TrackInstructions, Track>(
            "TrackInstructions", {.Title = "Instructions", .Description = "Runs instruction lists at points of the timeline"});
    }
}
