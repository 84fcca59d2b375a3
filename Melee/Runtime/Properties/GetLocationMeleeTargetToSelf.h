#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetLocation.h"

#include "Engine/Scene/GameObject.h"

#include <string>

namespace Veltrane::Runtime::Melee
{
    // The position and rotation of the target towards self: a track location from the context's
    // target to its self, with the framework's track settings. Its mirror is GetLocationMeleeSelfToTarget.
    // Label "Target to Self".
    class GetLocationMeleeTargetToSelf : public Common::TGetLocationTrack
    {
    public:
        std::string String() const override { return "Target to Self"; }

        // A location property holding a new kind of this class.
        static Common::PropertyGetLocation Create();

    protected:
        Engine::GameObject* From(const Common::Args& args) const override { return args.Target(); }
        Engine::GameObject* To(const Common::Args& args) const override { return args.Self(); }
    };
}
