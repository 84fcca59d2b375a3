#pragma once

#include "Framework/Services/Runner.h"
#include "Framework/Services/RunnerPool.h"

#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace Veltrane::Runtime::Common
{
    // The run of a stored value through pooled runners: an asset keeps the value it was authored
    // with (Value), which never runs itself; each run takes a runner of kind TKind holding its own
    // copy. The derived class stores the value under its own field name.
    template <class TValue, class TKind>
    class TRun
    {
        static_assert(std::is_base_of_v<TRunner<TValue>, TKind>, "the runner kind must derive from TRunner<TValue>");

    public:
        TRun() = default;
        TRun(const TRun&) = default;
        TRun& operator=(const TRun&) = default;
        virtual ~TRun() = default;

        virtual TValue& Value() = 0;

        // The runner template: made from Value on first request, in the current scene, and kept;
        // made again once the kept one is destroyed. Null without a current scene.
        Engine::GameObject* Template()
        {
            Engine::GameObject* kept = m_Template.Get();
            if (kept && kept->IsAlive()) return kept;
            if (!Engine::Scene::Current()) return nullptr;
            m_Template = Engine::Ref<Engine::GameObject>(&CreateTemplate(Value()));
            return m_Template.Get();
        }

        // The template of a value with this run's runner kind.
        virtual Engine::GameObject& CreateTemplate(TValue& value) { return TRunner<TValue>::template CreateTemplate<TKind>(value); }

    protected:
        // Picks a runner of Template with `config` and `prewarm`, plays it and restores it however
        // the run ends (RunnerPool::Run).
        template <class TPlay>
        Engine::Task RunPooled(VisualScripting::RunnerConfig config, int32_t prewarm, TPlay play)
        {
            Engine::Ref<Engine::GameObject> templateObject(Template());
            return RunnerPool::Run<TKind>(std::move(templateObject), std::move(config), prewarm, std::move(play));
        }

    private:
        Engine::Ref<Engine::GameObject> m_Template;
    };
}
