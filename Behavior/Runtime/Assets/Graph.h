#pragma once

#include "Behavior/Runtime/Classes/Data/Parameters.h"
#include "Behavior/Runtime/Classes/Data/Status.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/Connection.h"

#include "Engine/Core/IdString.h"
#include "Engine/Serialization/Asset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class Graph;
    class Processor;
    class TNode;

    // The nodes at the far ends of the wires of one output port, in wire order; none for a wire that
    // leads nowhere. Read from the graph's compiled table, or looked up wire by wire for a node the
    // table does not know.
    class Wires
    {
    public:
        Wires() = default;
        Wires(TNode* const* compiled, size_t count) noexcept : m_Compiled(compiled), m_Count(count) {}
        Wires(const Graph* graph, const std::vector<Connection>* live) noexcept
            : m_Graph(graph), m_Live(live), m_Count(live->size())
        {
        }

        size_t Size() const noexcept { return m_Count; }
        bool Empty() const noexcept { return m_Count == 0; }
        TNode* operator[](size_t index) const { return m_Compiled ? m_Compiled[index] : Lookup(m_Graph, m_Live, index); }
        // Calls `body` with what to index the wires by: the compiled table itself, or these wires,
        // which look each one up. A loop written once over either then tests nothing per wire when
        // the wires are compiled.
        template <class F>
        decltype(auto) WithTable(F&& body) const
        {
            if (m_Compiled) return body(m_Compiled);
            return body(*this);
        }

    private:
        // Static, so that a loop over the wires keeps them in registers rather than in memory.
        static TNode* Lookup(const Graph* graph, const std::vector<Connection>* live, size_t index);

        TNode* const* m_Compiled = nullptr;
        const Graph* m_Graph = nullptr;
        const std::vector<Connection>* m_Live = nullptr;
        size_t m_Count = 0;
    };

    // A behavior graph asset: one ordered array of nodes, whose output ports carry the wiring, and the
    // graph's parameters. Index 0 holds the kind's root node. The asset is shared read-only by every
    // processor and parent graph that runs it; it keeps no per-processor state, only two lookup tables
    // built from its nodes on first use.
    //
    // Stored fields: m_Nodes (each with its "$type"), m_Data.
    class Graph : public Engine::Asset
    {
    public:
        using NodeList = std::vector<std::unique_ptr<TNode>>;

        Graph();
        ~Graph() override;
        Graph(const Graph&) = delete;
        Graph& operator=(const Graph&) = delete;

        const NodeList& Nodes() const noexcept { return m_Nodes; }
        // For graphs built in code, before the first lookup: the lookup tables are never rebuilt.
        NodeList& Nodes() noexcept { return m_Nodes; }
        const Parameters& Data() const noexcept { return m_Data; }
        Parameters& Data() noexcept { return m_Data; }

        // One iteration of the graph for the processor.
        virtual Status Run(Processor& processor) = 0;
        // Cancels whatever of the graph runs for the processor.
        virtual void Abort(Processor& processor) = 0;

        // The node with this identifier (the later one of two equal ones), or none.
        TNode* GetFromNodeId(const Engine::IdString& nodeId) const;
        // The node that owns the input or output port with this identifier, or none; a wire's value
        // finds the node at its far end.
        TNode* GetFromPortId(const Connection& portId) const;

        // The run-time index of the asset, made once, on first use or when a stored graph has been
        // read: a state slot for every node, one per distinct identifier in array order (equal
        // identifiers share one), under which runtime data keeps the node's status and value. Nodes
        // added to the array afterwards are outside the index.
        void Compile() const;
        bool IsCompiled() const noexcept { return m_Compiled; }
        // Tells this asset apart from every other one for as long as the program runs.
        uint64_t Serial() const noexcept { return m_Serial; }
        uint32_t SlotCount() const noexcept { return m_SlotCount; }
        // The slot of the node with this identifier; none for an identifier the asset does not hold.
        std::optional<uint32_t> SlotOf(const Engine::IdString& nodeId) const;
        // The wires of the node's output port `port`, from the compiled table when the node is one of
        // this graph's and its wires are those the table was made from.
        Wires WiresOf(const TNode& node, size_t port) const;

        // The name designers know the asset by (its file's stem), or "(none)" for no graph.
        static std::string NameOf(const Graph* graph);

        void Serialize(Engine::Archive& ar) override;
        // Refuses what would fail or recurse without end at run time.
        void OnAfterDeserialize() const;

    protected:
        // The kind's own checks of a graph just read; throws with the JSON path of the culprit.
        virtual void Validate() const {}

    private:
        NodeList m_Nodes;
        Parameters m_Data;

        mutable std::unordered_map<Engine::IdString, TNode*> m_NodeMap;
        mutable std::unordered_map<Connection, TNode*> m_PortMap;
        mutable bool m_NodeMapReady = false;
        mutable bool m_PortMapReady = false;

        uint64_t m_Serial;
        mutable std::unordered_map<Engine::IdString, uint32_t> m_Slots;
        // Per node (in array order), its first output port in m_Ports; per port, its first wire in
        // m_Wired and its wire count; per wire, the node at its far end.
        struct PortRange
        {
            uint32_t First = 0;
            uint32_t Count = 0;
        };
        mutable std::vector<uint32_t> m_FirstPort;
        mutable std::vector<PortRange> m_PortRanges;
        mutable std::vector<TNode*> m_Wired;
        mutable uint32_t m_SlotCount = 0;
        mutable bool m_Compiled = false;
    };
}
