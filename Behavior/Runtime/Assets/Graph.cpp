/*
 * Finds a graph's nodes by node or port identifier and builds the index that running it relies on.
 * Compile gives each node a state slot and flattens all output wires into one array of far-end
 * nodes, with m_FirstPort leading to m_PortRanges and those to m_Wired. The lookups and WiresOf
 * compile on demand, and each identifier map is filled at its first lookup. These members are
 * mutable, so a const graph can still build them.
 */
#include "Behavior/Runtime/Assets/Graph.h"

#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Framework/Properties/AssetTypes.h"

#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Counts from 1, so no graph gets serial 0.
        uint64_t NextSerial()
        {
            static uint64_t s_Last = 0;
            return ++s_Last;
        }
    }

    Graph::Graph() : m_Serial(NextSerial()) {}
    // Defined here, where TNode is a complete type, because destroying the node list deletes the
    // nodes.
    Graph::~Graph() = default;

    TNode* Graph::GetFromNodeId(const Engine::IdString& nodeId) const
    {
        Compile();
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
        Compile();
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

    void Graph::Compile() const
    {
        if (m_Compiled) return;
        // Set before the work starts: GetFromPortId, used below to resolve wires, calls Compile
        // again and would otherwise recurse without end.
        m_Compiled = true;
        for (size_t i = 0; i < m_Nodes.size(); ++i)
        {
            TNode* node = m_Nodes[i].get();
            // Pushed for an empty entry too, so that positions here match those in the node array.
            m_FirstPort.push_back(static_cast<uint32_t>(m_PortRanges.size()));
            if (!node) continue;
            // A new identifier takes the current count as its slot, and only then does the count
            // grow. Identifiers A, B, A get slots 0, 1, 0 and a count of 2.
            auto slot = m_Slots.try_emplace(node->Id(), m_SlotCount).first;
            if (slot->second == m_SlotCount) ++m_SlotCount;
            node->m_Owner = this;
            node->m_Slot = slot->second;
            node->m_Index = static_cast<uint32_t>(i);
            for (const auto& output : node->Ports().Outputs())
            {
                // An empty output still gets a range, of count 0, so port numbers stay aligned. A
                // wire that leads nowhere is stored as null, so the count equals the port's number
                // of connections.
                PortRange range{static_cast<uint32_t>(m_Wired.size()), 0};
                if (output)
                    for (const Connection& wire : output->Connections()) m_Wired.push_back(GetFromPortId(wire));
                range.Count = static_cast<uint32_t>(m_Wired.size()) - range.First;
                m_PortRanges.push_back(range);
            }
        }
        // A closing entry, so that node i's ports always run from m_FirstPort[i] up to
        // m_FirstPort[i + 1]. Nodes with 2, 0 and 1 outputs give 0, 2, 2, 3.
        m_FirstPort.push_back(static_cast<uint32_t>(m_PortRanges.size()));
        // The wire table is complete: each node keeps its first port's row for the tick's fast path.
        for (const std::unique_ptr<TNode>& node : m_Nodes)
        {
            if (!node || node->m_Owner != this) continue;
            node->m_OwnerSerial = m_Serial;
            const uint32_t first = m_FirstPort[node->m_Index];
            // Equal bounds mean that the node has no output port, so there is no first row to
            // keep.
            if (first == m_FirstPort[node->m_Index + 1]) continue;
            node->m_FirstOutput = node->Ports().Outputs().front().get();
            // Points into m_Wired, so it can be taken only once that vector has stopped growing;
            // an earlier pointer would dangle after a reallocation.
            node->m_Children = m_Wired.data() + m_PortRanges[first].First;
            node->m_ChildCount = m_PortRanges[first].Count;
        }
    }

    Wires Graph::WiresOf(const TNode& node, size_t port) const
    {
        const Ports::OutputList& outputs = node.Ports().Outputs();
        if (port >= outputs.size() || !outputs[port]) return {};
        const std::vector<Connection>& live = outputs[port]->Connections();
        Compile();
        if (node.m_Owner == this)
        {
            const uint32_t first = m_FirstPort[node.m_Index];
            // A port added after the compile lies past the node's row and falls through to the
            // live lookup.
            if (first + port < m_FirstPort[node.m_Index + 1])
            {
                const PortRange& range = m_PortRanges[first + port];
                // Wires added in code after the compile are looked up as they are.
                if (range.Count == live.size()) return Wires(m_Wired.data() + range.First, range.Count);
            }
        }
        // The result points at the port's own connection list, so it must not outlive that list.
        return Wires(this, &live);
    }

    TNode* Wires::Lookup(const Graph* graph, const std::vector<Connection>* live, size_t index)
    {
        return graph->GetFromPortId((*live)[index]);
    }

    std::optional<uint32_t> Graph::SlotOf(const Engine::IdString& nodeId) const
    {
        Compile();
        auto found = m_Slots.find(nodeId);
        if (found == m_Slots.end()) return std::nullopt;
        return found->second;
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
        // The order matters: Validate may follow every node pointer, so empty nodes are refused
        // first, and a graph that fails either check throws before it is compiled.
        for (size_t i = 0; i < m_Nodes.size(); ++i)
            if (!m_Nodes[i]) throw std::runtime_error(fmt::format("/m_Nodes/{}: a graph node cannot be empty", i));
        Validate();
        Compile();
    }
}
