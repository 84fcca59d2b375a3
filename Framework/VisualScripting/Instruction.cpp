/*
 * Supplies what instructions share: a title, the stored enabled flag, a way to decline work and a
 * wait on a predicate. Waiting picks up the cancellation of the current runner and polls it
 * together with the predicate.
 */
#include "Framework/VisualScripting/Instruction.h"

#include "Framework/VisualScripting/InstructionList.h"
#include "Framework/VisualScripting/Refusals.h"

#include "Framework/Common/Catalogue.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Scheduler.h"

#include <typeinfo>
#include <utility>

namespace Veltrane::Runtime::VisualScripting
{
    namespace
    {
        // Both parameters are taken by value so that the coroutine owns them across suspensions,
        // after the caller's copies are gone.
        Engine::Task UntilRoutine(std::function<bool()> predicate, std::shared_ptr<Common::ICancellable> cancellation)
        {
            while (true)
            {
                // Cancellation is tested before the predicate, so a cancelled wait ends without
                // calling it again.
                if (cancellation && cancellation->IsCancelled()) co_return;
                if (!predicate || predicate()) co_return;
                co_await Engine::Yield();
            }
        }
    }

    std::string Instruction::Title() const
    {
        return Common::CatalogueTitle(typeid(*this), "Instruction");
    }

    Engine::Task Instruction::Refuse(const Common::Args& args, std::string_view reason) const
    {
        Refusals::Report(*this, args, reason);
        // The caller receives a completed task, so a refusal is reported but does not surface as a
        // fault.
        return Completed();
    }

    void Instruction::Serialize(Engine::Archive& ar)
    {
        ar("m_IsEnabled", m_IsEnabled);
    }

    Engine::Task Instruction::Until(std::function<bool()> predicate)
    {
        // The cancellation is looked up once, at the call, and the routine keeps that same object
        // for every later poll.
        return UntilRoutine(std::move(predicate), CurrentCancellation());
    }

    std::shared_ptr<Common::ICancellable> Instruction::CurrentCancellation()
    {
        const RunnerConfig* runner = InstructionList::CurrentRunner();
        return runner ? runner->Cancellation : nullptr;
    }
}
