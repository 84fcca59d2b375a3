#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Behavior/Runtime/Classes/Data/Parameter.h"
#include "Behavior/Runtime/Classes/Data/Status.h"

#include "Framework/Variables/DynamicValue.h"

#include "Engine/Core/IdString.h"
#include "Engine/Core/PropertyName.h"
#include "Engine/Events/Event.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class Graph;
    class TNode;

    // What changes while a processor runs its graph: the parameters by name, a status per node and a
    // runtime value per node. One runtime data serves the graph and every graph nested in it; node
    // state is keyed by the node identifier alone, so an asset nested twice shares its state.
    //
    // Stored field: m_Overrides, the parameter overrides set on the processor. At start-up it is
    // replaced by the merged parameter list.
    class RuntimeData
    {
    public:
        using ParameterList = std::vector<std::unique_ptr<Parameter>>;

        RuntimeData() = default;
        RuntimeData(const RuntimeData&) = delete;
        RuntimeData& operator=(const RuntimeData&) = delete;

        // Merges the overrides with the parameters of the graph and of every graph nested in it (each
        // asset once, depth first) and fills the parameter table. Called once, when the processor awakes.
        void OnStartup(const Graph* graph);

        // Every node back to Ready and every runtime value restarted (the objects stay); parameters stay.
        void Restart();

        // The value held by the named parameter; none when no parameter has that name.
        std::optional<Variables::DynamicValue> GetParameter(const Engine::PropertyName& id) const;
        // Writes into the named parameter, whose value converts it; an unknown name changes nothing and
        // raises nothing.
        void SetParameter(const Engine::PropertyName& id, const Variables::DynamicValue& value);

        Status GetStatus(const Engine::IdString& nodeId) const;
        // Raises EventChangeStatus every time.
        void SetStatus(const Engine::IdString& nodeId, Status status);

        // The stored value when it is a T (or derived); none otherwise.
        template <class T>
        std::shared_ptr<T> GetValue(const Engine::IdString& nodeId) const
        {
            auto found = m_Values.find(nodeId);
            if (found == m_Values.end()) return nullptr;
            return std::dynamic_pointer_cast<T>(found->second);
        }

        // Replaces what was stored; raises EventChangeEntries every time.
        template <class T>
        void SetValue(const Engine::IdString& nodeId, std::shared_ptr<T> value)
        {
            m_Values.insert_or_assign(nodeId, std::shared_ptr<IValue>(std::move(value)));
            EventChangeEntries.Invoke();
        }

        // The number of overrides.
        size_t Length() const noexcept { return m_Overrides.size(); }
        const ParameterList& Overrides() const noexcept { return m_Overrides; }
        // For processors built in code: an override as the editor would store it.
        void AddOverride(std::unique_ptr<Parameter> parameter) { m_Overrides.push_back(std::move(parameter)); }

        // Every node status stored so far. A restart turns them to Ready in place, which reads the
        // same as no entry, so that the next run stores into the same slots without allocating.
        const std::unordered_map<Engine::IdString, Status>& Statuses() const noexcept { return m_Status; }

        // The state-machine nodes a transition walk of this processor is inside right now, innermost
        // last, so that a wire back into one of them cannot recurse without end. Scratch, not data.
        std::vector<const TNode*>& TransitionPath() noexcept { return m_TransitionPath; }

        void Serialize(Engine::Archive& ar);

        Engine::Event<> EventChangeParameter;
        Engine::Event<> EventChangeStatus;
        Engine::Event<> EventChangeEntries;

    private:
        ParameterList m_Overrides;
        std::unordered_map<Engine::PropertyName, std::unique_ptr<Parameter>> m_Parameters;
        std::unordered_map<Engine::IdString, Status> m_Status;
        std::unordered_map<Engine::IdString, std::shared_ptr<IValue>> m_Values;
        std::vector<const TNode*> m_TransitionPath;
    };
}
