#pragma once

#include "Framework/Services/ObjectClone.h"

#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Veltrane::Runtime::Common
{
    class RunnerPool;

    // A pooled scene object that runs something on behalf of an asset: it owns its own copy of the
    // asset's value, so runs of one asset at the same time never share run state. Runners are made
    // by a RunnerPool from a template object and handed out busy, with the configuration of the run.
    class Runner : public Engine::Component
    {
    public:
        // Busy from the pick until the restore.
        bool IsBusy() const { return m_Busy; }
        // The configuration the runner was picked with; empty while it rests.
        const VisualScripting::RunnerConfig& Config() const { return m_Config; }
        // The pool of the template it was made from; null for a template's own runner.
        RunnerPool* Pool() const { return m_Pool.Get(); }

    protected:
        // A new runner of the same kind holding its own copy of this one's value.
        virtual std::shared_ptr<Runner> Duplicate() = 0;

    private:
        friend class RunnerPool;

        bool m_Busy = false;
        VisualScripting::RunnerConfig m_Config;
        Engine::Ref<RunnerPool> m_Pool;
    };

    // A runner that holds a copy of a TValue (a timed sequence, say). The runner kinds of assets
    // derive from it and usually add nothing:
    //
    //     class RunnerMeleeSequence : public TRunner<MeleeSequence> {};
    //
    // TValue is copied through its Serialize (see DeepCopy), so it must be default-constructible
    // and serializable.
    template <class TValue>
    class TRunner : public Runner
    {
    public:
        TRunner() : m_Value(std::make_unique<TValue>()) {}

        TValue& Value() { return *m_Value; }
        const TValue& Value() const { return *m_Value; }

        // A template for runners of kind TKind holding a copy of `value`: an inactive object of the
        // current scene (so it never wakes or updates) with the TKind runner and the RunnerPool of
        // its runners. `name` labels it; by default "Runner Template (<kind>)". Without a current
        // scene this is an Engine::InvalidOperation.
        template <class TKind>
        static Engine::GameObject& CreateTemplate(TValue& value, std::string name = {});

    protected:
        std::shared_ptr<Runner> Duplicate() override
        {
            if (!m_Factory) throw Engine::InvalidOperation("this runner was not made by CreateTemplate and cannot be duplicated");
            std::shared_ptr<TRunner> made = m_Factory();
            made->m_Value = DeepCopy(*m_Value, Engine::TypeRegistry::NameOf(typeid(*this)));
            made->m_Factory = m_Factory;
            return made;
        }

    private:
        std::unique_ptr<TValue> m_Value;
        std::function<std::shared_ptr<TRunner>()> m_Factory;
    };
}

#include "Framework/Services/RunnerPool.h"

namespace Veltrane::Runtime::Common
{
    template <class TValue>
    template <class TKind>
    Engine::GameObject& TRunner<TValue>::CreateTemplate(TValue& value, std::string name)
    {
        static_assert(std::is_base_of_v<TRunner<TValue>, TKind>, "the runner kind must derive from TRunner<TValue>");
        Engine::Scene* scene = Engine::Scene::Current();
        if (!scene) throw Engine::InvalidOperation("a runner template needs a scene");
        if (name.empty()) name = "Runner Template (" + Engine::TypeRegistry::NameOf(typeid(TKind)) + ")";
        std::unique_ptr<TValue> copy = DeepCopy(value, name);
        Engine::GameObject& object = scene->CreateGameObject(std::move(name));
        object.SetActive(false);
        object.AddComponent<RunnerPool>();
        TKind& runner = object.AddComponent<TKind>();
        runner.m_Value = std::move(copy);
        runner.m_Factory = [] { return std::make_shared<TKind>(); };
        return object;
    }
}
