#pragma once

#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Common
{
    class Runner;

    // The runners made from one template, kept on the template object itself (which is inactive,
    // so the pool never updates; it lives and dies with the template).
    //
    // A pick makes runners until the pool holds `prewarm` of them, then hands out the first one at
    // rest, making one more when all are busy: the picked runner's object is active, named after
    // the run (the configuration's name, else the template's) and busy. Restoring deactivates it
    // and puts it back at rest; a runner whose template is gone is destroyed instead. Runners are
    // root objects of the template's scene.
    class RunnerPool : public Engine::Component
    {
    public:
        // A runner of kind TKind for the template; null when the template is missing or holds no
        // TKind runner.
        template <class TKind>
        static TKind* Pick(Engine::GameObject* templateObject, const VisualScripting::RunnerConfig& config, int32_t prewarm)
        {
            if (!templateObject || !templateObject->GetComponent<TKind>()) return nullptr;
            return static_cast<TKind*>(PickRunner(templateObject, config, prewarm));
        }
        static Runner* PickRunner(Engine::GameObject* templateObject, const VisualScripting::RunnerConfig& config,
                                  int32_t prewarm);

        // Puts a picked runner back; nothing for null, a destroyed runner or one at rest.
        static void Restore(Runner* runner);

        // Picks a runner, runs `play` on it and awaits what it answers, then restores the runner
        // whatever the outcome: a normal end, a fault (rethrown), the played task's cancellation
        // (rethrown as Engine::TaskCanceled), or this task's own cancellation, which also cancels
        // the played task. When the pool gives no runner the task completes at once.
        // `play` is any callable taking a TKind& and answering a task (an empty std::function plays
        // nothing); it lives in the run's frame, so starting a run allocates nothing of its own.
        template <class TKind, class TPlay>
        static Engine::Task Run(Engine::Ref<Engine::GameObject> templateObject, VisualScripting::RunnerConfig config,
                                int32_t prewarm, TPlay play);

        size_t Count() const;
        size_t BusyCount() const;

    private:
        // Restores a runner when the run that picked it ends in any way, the coroutine frame's
        // destruction included.
        class RestoreGuard
        {
        public:
            explicit RestoreGuard(Runner& runner);
            ~RestoreGuard();
            RestoreGuard(const RestoreGuard&) = delete;
            RestoreGuard& operator=(const RestoreGuard&) = delete;

            void Watch(Engine::Task task) { m_Task = std::move(task); }

        private:
            Engine::Ref<Runner> m_Runner;
            Engine::Task m_Task;
        };

        Runner& Make(Runner& prototype);

        std::vector<Engine::Ref<Runner>> m_Runners;
    };

    template <class TKind, class TPlay>
    Engine::Task RunnerPool::Run(Engine::Ref<Engine::GameObject> templateObject, VisualScripting::RunnerConfig config,
                                 int32_t prewarm, TPlay play)
    {
        TKind* runner = Pick<TKind>(templateObject.Get(), config, prewarm);
        if (!runner) co_return;
        RestoreGuard guard(*runner);
        if constexpr (std::is_constructible_v<bool, const TPlay&>)
            if (!play) co_return;
        Engine::Task task = play(*runner);
        guard.Watch(task);
        co_await task;
    }
}
