#pragma once

#include "Framework/VisualScripting/InstructionList.h"

#include "Framework/Common/Args.h"

#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // An instruction list on an object, run on request with a given context ("Run Actions",
    // "Run Random Actions"). One run at a time: a run asked for while one is going (from inside
    // its own instructions included) does nothing and answers the shared completed task, so an
    // actions object that runs itself cannot recurse without end.
    //
    // Stored field: m_Instructions (an instruction list).
    class Actions : public Engine::Component
    {
    public:
        Actions() = default;
        explicit Actions(InstructionList instructions) : m_Instructions(std::move(instructions)) {}

        // The run, to be awaited; its fault is the caller's to see.
        Engine::Task Run(Common::Args args);
        // Starts a run that nobody awaits; a fault is logged as an error.
        void Invoke(Common::Args args);
        bool IsRunning() const;

        InstructionList& Instructions() { return m_Instructions; }
        const InstructionList& Instructions() const { return m_Instructions; }

        void Serialize(Engine::Archive& ar) override;

    private:
        InstructionList m_Instructions;
        Engine::Task m_Run;
        bool m_IsStarting = false;
    };
}
