#include "Behavior/Runtime/Assets/Graph.h"

#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Framework/Properties/AssetTypes.h"

#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Veltrane::Runtime::Behavior
{
    Graph::Graph() = default;
    Graph::~Graph() = default;

    TNode* Graph::GetFromNodeId(const Engine::IdString& nodeId) const
    {
        if (!m_NodeMapReady)
        {
            for (const std::unique_ptr<TNode>& node : m_Nodes)
                if (node) m_NodeMap.insert_or_assign(node->Id(), node.get());
            m_NodeMapReady = true;
        }
        auto found = m_NodeMap.find(nodeId);
        return found == m_NodeMap.end() ? nullptr : found->second;
    }

    TNode* Graph::GetFromPortId(const Connection& portId) const
    {
        if (!m_PortMapReady)
        {
            for (const std::unique_ptr<TNode>& node : m_Nodes)
            {
                if (!node) continue;
                for (const auto& port : node->Ports().Inputs())
                    if (port) m_PortMap.insert_or_assign(port->Id(), node.get());
                for (const auto& port : node->Ports().Outputs())
                    if (port) m_PortMap.insert_or_assign(port->Id(), node.get());
            }
            m_PortMapReady = true;
        }
        auto found = m_PortMap.find(portId);
        return found == m_PortMap.end() ? nullptr : found->second;
    }

    std::string Graph::NameOf(const Graph* graph)
    {
        return graph ? Common::AssetName(graph) : std::string("(none)");
    }

    void Graph::Serialize(Engine::Archive& ar)
    {
        ar("m_Nodes", m_Nodes);
        ar("m_Data", m_Data);
    }

    void Graph::OnAfterDeserialize() const
    {
        for (size_t i = 0; i < m_Nodes.size(); ++i)
            if (!m_Nodes[i]) throw std::runtime_error(fmt::format("/m_Nodes/{}: a graph node cannot be empty", i));
        Validate();
    }
}
