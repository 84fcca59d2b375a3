/*
 * Lends out copies of a template's runner and takes them back, listing them in a component on the
 * template itself. PickRunner finds that component, tops it up through Make and marks one runner
 * busy; Restore reverses this through the runner's own link to its pool. RestoreGuard covers a
 * whole run: leaving its scope cancels a task still going, then restores the runner.
 */
#include "Framework/Services/RunnerPool.h"

#include "Framework/Services/Runner.h"

#include "Engine/Scene/Scene.h"

#include <algorithm>
#include <utility>

namespace Veltrane::Runtime::Common
{
    Runner* RunnerPool::PickRunner(Engine::GameObject* templateObject, const VisualScripting::RunnerConfig& config,
                                   int32_t prewarm)
    {
        if (!templateObject || !templateObject->IsAlive()) return nullptr;
        Runner* prototype = templateObject->GetComponent<Runner>();
        if (!prototype) return nullptr;
        RunnerPool* pool = templateObject->GetComponent<RunnerPool>();
        if (!pool) pool = &templateObject->AddComponent<RunnerPool>();

        // Dead handles go first, since the code below counts the list and reads m_Busy unchecked.
        // The prewarm number is a total that includes busy runners: at 3 with two held, one is
        // made. A negative value is clamped to 0, as the cast to size_t would turn it into a huge
        // target.
        std::erase_if(pool->m_Runners, [](const Engine::Ref<Runner>& runner) {
            Runner* live = runner.Get();
            return !live || !live->IsAlive() || !live->GetGameObject().IsAlive();
        });
        while (pool->m_Runners.size() < static_cast<size_t>(std::max(prewarm, 0))) pool->Make(*prototype);

        Runner* picked = nullptr;
        for (const Engine::Ref<Runner>& runner : pool->m_Runners)
            if (!runner->m_Busy)
            {
                picked = runner.Get();
                break;
            }
        if (!picked) picked = &pool->Make(*prototype);

        // Marked busy and configured before activation, so code that runs as the object wakes sees
        // its configuration and a nested pick cannot hand out the same runner.
        picked->m_Busy = true;
        picked->m_Config = config;
        Engine::GameObject& object = picked->GetGameObject();
        // A runner mostly plays the same run again: keep its name then rather than make it anew.
        if (config.Name.empty())
        {
            if (object.Name() != templateObject->Name()) object.SetName(templateObject->Name());
        }
        else if (!config.Name.Equals(object.Name()))
            object.SetName(config.Name.String());
        object.SetActive(true);
        return picked;
    }

    Runner& RunnerPool::Make(Runner& prototype)
    {
        // Duplicate comes first because it may throw, and then no empty object is left in the
        // scene.
        std::shared_ptr<Runner> made = prototype.Duplicate();
        Engine::GameObject& object = GetScene().CreateGameObject(GetGameObject().Name());
        object.SetActive(false);
        auto& runner = static_cast<Runner&>(object.AddComponent(std::move(made)));
        runner.m_Pool = Engine::Ref<RunnerPool>(this);
        m_Runners.emplace_back(&runner);
        return runner;
    }

    void RunnerPool::Restore(Runner* runner)
    {
        if (!runner || !runner->IsAlive() || !runner->m_Busy) return;
        Engine::GameObject& object = runner->GetGameObject();
        if (!object.IsAlive()) return;
        runner->m_Busy = false;
        runner->m_Config = {};
        RunnerPool* pool = runner->Pool();
        // Without its pool the runner could never be picked again, so it is destroyed rather than
        // put to rest.
        if (!pool || !pool->IsAlive())
        {
            Engine::Object::Destroy(&object);
            return;
        }
        object.SetActive(false);
    }

    // Destroyed runners stay listed until the next pick, so they are filtered out here.
    size_t RunnerPool::Count() const
    {
        return static_cast<size_t>(std::count_if(m_Runners.begin(), m_Runners.end(),
                                                 [](const Engine::Ref<Runner>& runner) { return runner && runner->IsAlive(); }));
    }

    size_t RunnerPool::BusyCount() const
    {
        return static_cast<size_t>(std::count_if(m_Runners.begin(), m_Runners.end(), [](const Engine::Ref<Runner>& runner) {
            return runner && runner->IsAlive() && runner->IsBusy();
        }));
    }

    RunnerPool::RestoreGuard::RestoreGuard(Runner& runner) : m_Runner(&runner) {}

    RunnerPool::RestoreGuard::~RestoreGuard()
    {
        // The played task may still be going when this frame is freed by a cancel: stop it, so the
        // runner is really at rest before another run picks it.
        if (!m_Task.IsCompleted()) m_Task.Cancel();
        Restore(m_Runner.Get());
    }
}
