#include "Behavior/Runtime/Classes/Data/RuntimeData.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Engine/Serialization/Archive.h"

#include <unordered_set>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // The walk of one graph asset: its parameters (each overridden by the last stored override of
        // equal name and type), then the graphs nested in its nodes. Each asset once.
        void Merge(const Graph* graph, const RuntimeData::ParameterList& overrides,
                   std::unordered_set<const Graph*>& visited, RuntimeData::ParameterList& result)
        {
            if (!graph || visited.contains(graph)) return;
            RuntimeData::ParameterList part;
            for (const std::unique_ptr<Parameter>& declared : graph->Data().List())
            {
                if (!declared) continue;
                const Parameter* taken = declared.get();
                for (const std::unique_ptr<Parameter>& candidate : overrides)
                    if (candidate && candidate->Name() == declared->Name() && candidate->TypeID() == declared->TypeID())
                        taken = candidate.get();
                part.push_back(taken->Copy());
            }
            visited.insert(graph);
            for (std::unique_ptr<Parameter>& parameter : part) result.push_back(std::move(parameter));
            for (const std::unique_ptr<TNode>& node : graph->Nodes())
                if (node)
                    if (const Graph* subgraph = node->Subgraph()) Merge(subgraph, overrides, visited, result);
        }
    }

    void RuntimeData::OnStartup(const Graph* graph)
    {
        if (graph)
        {
            std::unordered_set<const Graph*> visited;
            ParameterList result;
            Merge(graph, m_Overrides, visited, result);
            m_Overrides = std::move(result);
        }
        for (const std::unique_ptr<Parameter>& parameter : m_Overrides)
            if (parameter) m_Parameters.insert_or_assign(Engine::PropertyName(parameter->Name()), parameter->Copy());
    }

    void RuntimeData::Restart()
    {
        for (auto& entry : m_Status) entry.second = Status::Ready;
        for (auto& entry : m_Values)
            if (entry.second) entry.second->Restart();
        EventChangeStatus.Invoke();
    }

    std::optional<Variables::DynamicValue> RuntimeData::GetParameter(const Engine::PropertyName& id) const
    {
        auto found = m_Parameters.find(id);
        if (found == m_Parameters.end()) return std::nullopt;
        return found->second->Get();
    }

    void RuntimeData::SetParameter(const Engine::PropertyName& id, const Variables::DynamicValue& value)
    {
        auto found = m_Parameters.find(id);
        if (found == m_Parameters.end()) return;
        found->second->Set(value);
        EventChangeParameter.Invoke();
    }

    Status RuntimeData::GetStatus(const Engine::IdString& nodeId) const
    {
        auto found = m_Status.find(nodeId);
        return found == m_Status.end() ? Status::Ready : found->second;
    }

    void RuntimeData::SetStatus(const Engine::IdString& nodeId, Status status)
    {
        m_Status.insert_or_assign(nodeId, status);
        EventChangeStatus.Invoke();
    }

    void RuntimeData::Serialize(Engine::Archive& ar) { ar("m_Overrides", m_Overrides); }
}
