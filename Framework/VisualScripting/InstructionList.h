#pragma once

#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/RunnerConfig.h"

#include "Framework/Common/Args.h"

#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // An ordered list of instructions run one after the other as one task.
    //
    // Stored as m_Instructions, an array of polymorphic instructions; an empty slot (null) is
    // skipped. Copies share the same instructions, as references to one list do; reading a list
    // never changes a copy made before. A run keeps the instructions alive until it ends, so the
    // owner of the list may go away while a run it started still goes on.
    class InstructionList
    {
    public:
        using Items = std::vector<std::unique_ptr<Instruction>>;

        InstructionList() : m_Instructions(std::make_shared<Items>()) {}
        explicit InstructionList(Items instructions)
            : m_Instructions(std::make_shared<Items>(std::move(instructions)))
        {
        }

        // Runs the enabled instructions in order, each with a copy of `args`, awaiting each before
        // the next. Before each next instruction the configuration's flag is read: once it is true
        // the list stops there and the task runs to completion (a normal end, not a fault). An
        // instruction that completes at once leads straight to the next, with no frame between.
        // A fault of an instruction stops the list and faults its task with the same error. The run
        // holds the flag and the instructions for as long as it lasts, whether or not anyone
        // awaits it.
        Engine::Task Run(Common::Args args, RunnerConfig config = {}) const;

        size_t Length() const { return m_Instructions->size(); }
        bool IsEmpty() const { return m_Instructions->empty(); }
        // Null past the end or for an empty slot.
        Instruction* Get(size_t index) const;
        void Add(std::unique_ptr<Instruction> instruction);

        void Serialize(Engine::Archive& ar);

        // The configuration of the list whose instruction is starting right now, or null. It is
        // only valid during the synchronous part of an instruction's Run (before its first wait).
        static const RunnerConfig* CurrentRunner();

    private:
        std::shared_ptr<Items> m_Instructions;
    };
}
