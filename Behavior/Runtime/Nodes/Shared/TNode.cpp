#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Behavior/Runtime/Assets/Graph.h"

#include "Engine/Core/Guid.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    std::string NodeFactory::NewId() { return Engine::GuidGenerator::Shared().Next(); }

    std::string TNode::ToString() const { return fmt::format("{}:{}", TypeId().String(), m_Id.String()); }

    void TNode::ClearNodes(Processor& processor, Graph& graph)
    {
        graph.Compile();
        std::vector<const TNode*>& path = processor.RuntimeData().ClearPath();
        const size_t depth = path.size();
        try
        {
            Clear(processor, graph, true);
        }
        catch (...)
        {
            path.resize(depth);
            throw;
        }
    }

    void TNode::Clear(Processor& processor, const Graph& graph, bool followWires) const
    {
        std::vector<const TNode*>& path = processor.RuntimeData().ClearPath();
        // A node that is being cleared already closes a ring of wires: it is done once.
        if (std::find(path.begin(), path.end(), this) != path.end()) return;
        SetStatus(processor, Status::Ready);
        path.push_back(this);
        // Every node of a nested graph is reached directly, wired or not. Its wires are not followed:
        // they name ports of the nested asset, and readable identifiers of one asset may equal those
        // of another, so looking them up anywhere else could lead back up the tree.
        if (const Graph* subgraph = Subgraph())
        {
            subgraph->Compile();
            for (const std::unique_ptr<TNode>& node : subgraph->Nodes())
                if (node) node->Clear(processor, *subgraph, false);
        }
        if (followWires)
            for (size_t port = 0; port < m_Ports.Outputs().size(); ++port)
            {
                const Wires wires = graph.WiresOf(*this, port);
                for (size_t wire = 0; wire < wires.Size(); ++wire)
                    if (const TNode* child = wires[wire]) child->Clear(processor, graph, true);
            }
        path.pop_back();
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
}
