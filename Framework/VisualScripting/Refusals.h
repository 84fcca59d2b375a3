#pragma once

#include "Framework/Common/Args.h"

#include "Engine/Events/Event.h"

#include <string_view>

namespace Engine
{
    class Scene;
}

namespace Veltrane::Runtime::VisualScripting
{
    class Instruction;

    // Where instructions say that a run did nothing because the design makes it so (no character to
    // act on, the guard raised while a limb is busy, a processor that is not updated by hand). One per
    // scene, made on first use; the instructions only report, and tools that show a run (the arena's
    // trace) listen. The reason is a short designer-worded text ("no character").
    class Refusals
    {
    public:
        explicit Refusals(Engine::Scene&) {}
        Refusals(const Refusals&) = delete;
        Refusals& operator=(const Refusals&) = delete;

        Engine::Event<const Instruction&, const Common::Args&, std::string_view> EventRefused;

        // Reports to the scene of the run's self object, or of its target without one; a run with
        // neither belongs to no scene and nobody hears it.
        static void Report(const Instruction& instruction, const Common::Args& args, std::string_view reason);
    };
}
