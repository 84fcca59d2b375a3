#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetLocation.h"

#include "Engine/Scene/GameObject.h"

#include <string>

namespace Veltrane::Runtime::Melee
{
    // The position and rotation of self towards the target: a track location from the context's
    // self to its target, with the framework's track settings. The warping clip's default self
    // location. Label "Self to Target".
    class GetLocationMeleeSelfToTarget : public Common::TGetLocationTrack
    {
    public:
        std::string String() const override { return "Self to Target"; }

        // A location property holding a new kind of this class.
        static Common::PropertyGetLocation Create();

    protected:
        Engine::GameObject* From(const Common::Args& args) const override { return args.Self(); }
        Engine::GameObject* To(const Common::Args& args) const override { return args.Target(); }
    };
}
