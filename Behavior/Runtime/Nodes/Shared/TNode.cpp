#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Behavior/Runtime/Assets/Graph.h"

#include "Engine/Core/Guid.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Behavior
{
    std::string NodeFactory::NewId() { return Engine::GuidGenerator::Shared().Next(); }

    std::string TNode::ToString() const { return fmt::format("{}:{}", TypeId().String(), m_Id.String()); }

    Status TNode::Run(Processor& processor, Graph& graph)
    {
        const Status status = Update(processor, graph);
        SetStatus(processor, status);
        return status;
    }

    void TNode::ClearNodes(Processor& processor, Graph& graph)
    {
        SetStatus(processor, Status::Ready);
        // Every node of a nested graph is reached directly, wired or not; its own wires then lead
        // nowhere in `graph`, which is looked up throughout.
        if (const Graph* subgraph = Subgraph())
            for (const std::unique_ptr<TNode>& node : subgraph->Nodes())
                if (node) node->ClearNodes(processor, graph);
        for (const auto& output : m_Ports.Outputs())
        {
            if (!output) continue;
            for (const Connection& wire : output->Connections())
                if (TNode* child = graph.GetFromPortId(wire)) child->ClearNodes(processor, graph);
        }
    }

    void TNode::OnBeforeSerialize()
    {
        if (m_Id == Engine::IdString()) m_Id = Engine::IdString(Engine::GuidGenerator::Shared().Next());
        RunBeforeSerialize();
    }

    void TNode::Serialize(Engine::Archive& ar)
    {
        ar("m_Id", m_Id);
        ar("m_Position", m_Position);
        ar("m_Ports", m_Ports);
    }

    const TOutputPort* TNode::FirstOutput() const
    {
        const Behavior::Ports::OutputList& outputs = m_Ports.Outputs();
        return outputs.empty() ? nullptr : outputs.front().get();
    }

    TNode* TNode::FirstChild(const Graph& graph) const
    {
        const TOutputPort* output = FirstOutput();
        if (!output || output->Connections().empty()) return nullptr;
        return graph.GetFromPortId(output->Connections().front());
    }
}
