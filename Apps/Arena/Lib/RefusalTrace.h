#pragma once

#include "Engine/Events/Event.h"

#include <string_view>

namespace Engine
{
    class Scene;
}

namespace Veltrane::Runtime::Common
{
    class Args;
}

namespace Veltrane::Runtime::VisualScripting
{
    class Instruction;
}

namespace Arena
{
    // Writes into the scene's records one line for each instruction run that did nothing because the
    // design makes it so, under the area of the instruction's catalogue category ("melee: Hero:
    // Start Blocking refused: a limb is busy"): the object that ran it, the instruction's catalogue
    // title and the reason. The instructions only report; the line is the runner's.
    class RefusalTrace
    {
    public:
        explicit RefusalTrace(Engine::Scene& scene);
        ~RefusalTrace();
        RefusalTrace(const RefusalTrace&) = delete;
        RefusalTrace& operator=(const RefusalTrace&) = delete;

    private:
        void OnRefused(const Veltrane::Runtime::VisualScripting::Instruction& instruction,
                       const Veltrane::Runtime::Common::Args& args, std::string_view reason);

        // The trace lives inside the run of its scene and goes before it.
        Engine::Scene* m_Scene;
        Engine::EventToken m_Token = 0;
    };
}
