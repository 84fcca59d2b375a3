#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::VisualScripting
{
    namespace
    {
        // The list whose instruction is in the synchronous part of its Run. Everything runs on the
        // main thread; thread_local keeps a stray worker from reading the main thread's runner.
        thread_local const RunnerConfig* t_CurrentRunner = nullptr;

        class CurrentRunnerScope
        {
        public:
            explicit CurrentRunnerScope(const RunnerConfig* runner) : m_Previous(t_CurrentRunner)
            {
                t_CurrentRunner = runner;
            }
            ~CurrentRunnerScope() { t_CurrentRunner = m_Previous; }
            CurrentRunnerScope(const CurrentRunnerScope&) = delete;
            CurrentRunnerScope& operator=(const CurrentRunnerScope&) = delete;

        private:
            const RunnerConfig* m_Previous;
        };

        Engine::Task StartInstruction(Instruction& instruction, const Common::Args& args, const RunnerConfig& config)
        {
            CurrentRunnerScope scope(&config);
            return instruction.Run(args);
        }

        Engine::Task RunItems(std::shared_ptr<const InstructionList::Items> items, Common::Args args, RunnerConfig config)
        {
            for (size_t index = 0; index < items->size(); ++index)
            {
                if (config.IsCancelled()) co_return;
                Instruction* instruction = (*items)[index].get();
                if (!instruction || !instruction->IsEnabled()) continue;
                Engine::Task task = StartInstruction(*instruction, args, config);
                // Awaiting a finished task does not suspend; a fault is rethrown and ends the list.
                co_await task;
            }
        }
    }

    Engine::Task InstructionList::Run(Common::Args args, RunnerConfig config) const
    {
        return RunItems(m_Instructions, std::move(args), std::move(config));
    }

    Instruction* InstructionList::Get(size_t index) const
    {
        return index < m_Instructions->size() ? (*m_Instructions)[index].get() : nullptr;
    }

    void InstructionList::Add(std::unique_ptr<Instruction> instruction)
    {
        m_Instructions->push_back(std::move(instruction));
    }

    void InstructionList::Serialize(Engine::Archive& ar)
    {
        if (ar.IsReading())
        {
            // A fresh list, so that copies taken earlier (and runs still going) keep what they had.
            auto read = std::make_shared<Items>();
            ar("m_Instructions", *read);
            if (ar.Node().contains("m_Instructions")) m_Instructions = std::move(read);
            return;
        }
        ar("m_Instructions", *m_Instructions);
    }

    const RunnerConfig* InstructionList::CurrentRunner()
    {
        return t_CurrentRunner;
    }
}
