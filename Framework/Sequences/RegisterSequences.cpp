/*
 * Describes the Track base to the type registry and the catalogue, then registers the instruction
 * track as one of its kinds.
 */
#include "Framework/Sequences/RegisterSequences.h"

#include "Framework/Common/Catalogue.h"

#include "Framework/Sequences/Track.h"
#include "Framework/Sequences/TrackInstructions.h"

#include "Engine/Serialization/TypeRegistry.h"

namespace Veltrane::Runtime::Common
{
    void RegisterSequences()
    {
        Engine::TypeRegistry::Instance().DescribeKind<Track>("a track", "tracks go in a sequence's m_Tracks");
        // Every track class, the framework's and the subsystems', shows the editor what it answers.
        Catalogue::Instance().AddDescriber<Track>("Track", [](const Track& track) { return TrackEditorJson(track); });
        // Stored sequences name a track by this text in "$type", so changing it leaves data saved
        // under the old name without a match.
        Engine::TypeRegistry::Instance().Register<TrackInstructions, Track>(
            "TrackInstructions", {.Title = "Instructions", .Description = "Runs instruction lists at points of the timeline"});
    }
}
