/*
 * Runs an instruction list one run at a time, guarding both the start of a run and the time until
 * its task completes.
 */
#include "Framework/VisualScripting/Actions.h"

#include "Framework/VisualScripting/RunSupport.h"

#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::VisualScripting
{
    Engine::Task Actions::Run(Common::Args args)
    {
        if (IsRunning()) return Engine::Task::Completed();
        Engine::Task run;
        {
            // Until the list's Run returns, m_Run still holds the previous task, so this flag is
            // what makes IsRunning true for a nested request.
            Detail::StartingScope starting(m_IsStarting);
            run = m_Instructions.Run(std::move(args), RunnerConfig::Named(GetGameObject().Name()));
        }
        m_Run = run;
        return run;
    }

    void Actions::Invoke(Common::Args args)
    {
        Engine::Task run = Run(std::move(args));
        // Nobody awaits this task, so a fault would otherwise go unseen.
        Detail::LogFault(run, "Actions '" + GetGameObject().Path() + "'");
    }

    bool Actions::IsRunning() const
    {
        return m_IsStarting || !m_Run.IsCompleted();
    }

    void Actions::Serialize(Engine::Archive& ar)
    {
        ar("m_Instructions", m_Instructions);
    }
}
