#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Common/ICancellable.h"

#include "Engine/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // A scripting node that acts on the scene. Run answers a task: instructions that act at once
    // answer Completed(), so the list that runs them goes on within the same call; the others are
    // coroutines that finish later.
    //
    // Stored field of every instruction: m_IsEnabled (default true); a disabled instruction is
    // skipped by its list. Derived classes call Instruction::Serialize first.
    class Instruction
    {
    public:
        Instruction() = default;
        Instruction(const Instruction&) = default;
        Instruction& operator=(const Instruction&) = default;
        virtual ~Instruction() = default;

        // Takes the context by value: a coroutine keeps its own copy across its waits.
        virtual Engine::Task Run(Common::Args args) = 0;

        bool IsEnabled() const { return m_IsEnabled; }
        void SetEnabled(bool enabled) { m_IsEnabled = enabled; }

        // The node's title: a format text filled with its fields' labels. By default the class's
        // catalogue title.
        virtual std::string Title() const;

        virtual void Serialize(Engine::Archive& ar);

        // The shared task that has already run to completion.
        static Engine::Task Completed() { return Engine::Task::Completed(); }

    protected:
        // Waits until the predicate holds: tested at once, then once per frame (at the scheduler
        // pump). It also ends, normally, once the cancellation flag of the instruction list that
        // is running this instruction reads true; call it from the part of Run before its first
        // wait, where that list is known.
        static Engine::Task Until(std::function<bool()> predicate);

        // The cancellation flag of the instruction list whose instruction is starting right now
        // (null outside a list, or for a list run without one). Read it before the first wait.
        static std::shared_ptr<Common::ICancellable> CurrentCancellation();

        // Reports (see Refusals) that this run does nothing, and why; answers Completed() so that a
        // run that stops there can return it.
        Engine::Task Refuse(const Common::Args& args, std::string_view reason) const;

    private:
        bool m_IsEnabled = true;
    };
}
