/*
 * Holds what running graphs leave behind for a processor: a status and a value per node, and named
 * parameters. Node cells sit in one table per graph serial; compiled nodes index the Own array,
 * and other identifiers get slots numbered after it through Extra and More. Reads use FindTable
 * and FindSlot and create nothing, while writes use RequireTable and RequireSlot, which add what
 * is absent. OnStartup merges the stored overrides with the declared parameters and fills the live
 * ones that GetParameter and SetParameter use.
 */
#include "Behavior/Runtime/Classes/Data/RuntimeData.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Engine/Serialization/Archive.h"

#include <algorithm>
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
            // The visited test ends the recursion when graphs nest each other in a circle, and
            // keeps a subgraph used twice from adding its parameters twice.
            if (!graph || visited.contains(graph)) return;
            graph->Compile();
            RuntimeData::ParameterList part;
            for (const std::unique_ptr<Parameter>& declared : graph->Data().List())
            {
                if (!declared) continue;
                // The declared value stands unless an override matches. For a declared number
                // speed = 1 with overrides speed = 2, a text speed and speed = 5, the loop ends on
                // 5.
                const Parameter* taken = declared.get();
                for (const std::unique_ptr<Parameter>& candidate : overrides)
                    if (candidate && candidate->Name() == declared->Name() && candidate->TypeID() == declared->TypeID())
                        taken = candidate.get();
                // Copied because both sources keep their objects: the graph owns the declared one,
                // and the overrides are replaced only after the walk.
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
        m_Graph = graph;
        if (graph)
        {
            std::unordered_set<const Graph*> visited;
            ParameterList result;
            Merge(graph, m_Overrides, visited, result);
            // An override that matched no declared parameter is dropped here, since the result
            // holds declared names only. Without a graph the overrides stay as stored.
            m_Overrides = std::move(result);
        }
        // The live parameters are separate copies, so SetParameter leaves the overrides that
        // Serialize handles unchanged. When two graphs declare the same name, the later entry
        // wins.
        for (const std::unique_ptr<Parameter>& parameter : m_Overrides)
            if (parameter) m_Parameters.insert_or_assign(Engine::PropertyName(parameter->Name()), parameter->Copy());
    }

    void RuntimeData::Restart()
    {
        // Tables, slots and value objects are kept and only their contents go back, so each cell's
        // Type still fits its value. Parameters are not touched.
        for (auto& entry : m_Tables)
        {
            Table& table = *entry.second;
            auto restart = [](Cell& cell) {
                cell.State = Status::Ready;
                if (cell.Value) cell.Value->Restart();
            };
            for (uint32_t slot = 0; slot < table.OwnCount; ++slot) restart(table.Own[slot]);
            for (Cell& cell : table.More) restart(cell);
        }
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
        // An unknown name is ignored: no parameter is added and no event is raised.
        if (found == m_Parameters.end()) return;
        found->second->Set(value);
        EventChangeParameter.Invoke();
    }

    namespace
    {
        // The key of a node's table: its compiled graph, or none for a node outside any.
        uint64_t SerialOf(const Graph* graph) { return graph ? graph->Serial() : 0; }
    }

    RuntimeData::Table* RuntimeData::FindTable(const Graph* graph) const
    {
        const uint64_t serial = SerialOf(graph);
        // Repeated calls for the same graph skip the map lookup. A failed lookup is not
        // remembered, so a table made later is still found.
        if (m_LastTable && CacheKey(serial) == m_LastKey) return m_LastTable;
        auto found = m_Tables.find(serial);
        if (found == m_Tables.end()) return nullptr;
        Remember(serial, found->second.get());
        return m_LastTable;
    }

    RuntimeData::Table& RuntimeData::RequireTable(const Graph* graph)
    {
        if (Table* found = FindTable(graph)) return *found;
        auto table = std::make_unique<Table>();
        if (graph)
        {
            // Compile has to precede SlotCount, because the cell array is sized once, here. The
            // serial is also read again below, so the table is filed under the one that holds
            // after compiling.
            graph->Compile();
            table->OwnCount = graph->SlotCount();
            table->Own = std::make_unique<Cell[]>(table->OwnCount);
        }
        // Taken before the move; moving the unique_ptr does not move the table, so the reference
        // stays valid.
        Table& made = *table;
        m_Tables.emplace(SerialOf(graph), std::move(table));
        Remember(SerialOf(graph), &made);
        return made;
    }

    std::optional<uint32_t> RuntimeData::FindSlot(const Table& table, const Graph* graph,
                                                  const Engine::IdString& nodeId) const
    {
        // The compiled slot comes first; Extra is searched only for identifiers the graph does not
        // know.
        if (graph)
            if (std::optional<uint32_t> slot = graph->SlotOf(nodeId)) return slot;
        auto found = table.Extra.find(nodeId);
        if (found == table.Extra.end()) return std::nullopt;
        return found->second;
    }

    uint32_t RuntimeData::RequireSlot(Table& table, const Graph* graph, const Engine::IdString& nodeId)
    {
        if (std::optional<uint32_t> slot = FindSlot(table, graph, nodeId)) return *slot;
        // Must be computed before More grows: with OwnCount 5 and two cells in More, the new slot
        // is 7 and its cell becomes More[2].
        const auto slot = static_cast<uint32_t>(table.OwnCount + table.More.size());
        table.Extra.emplace(nodeId, slot);
        table.More.emplace_back();
        return slot;
    }

    Status RuntimeData::GetStatus(const TNode& node) const
    {
        // A node without an owner has no compiled slot to use, so it is looked up by identifier in
        // the table kept for no graph.
        if (!node.Owner()) return GetStatus(nullptr, node.Id());
        const Table* table = FindTable(node.Owner());
        return table ? table->Own[node.Slot()].State : Status::Ready;
    }

    void RuntimeData::SetStatus(const TNode& node, Status status)
    {
        if (!node.Owner()) return SetStatus(nullptr, node.Id(), status);
        RequireTable(node.Owner()).Own[node.Slot()].State = status;
        StatusChanged();
    }

    Status RuntimeData::GetStatus(const Graph* graph, const Engine::IdString& nodeId) const
    {
        const Table* table = FindTable(graph);
        if (!table) return Status::Ready;
        std::optional<uint32_t> slot = FindSlot(*table, graph, nodeId);
        return slot ? table->At(*slot).State : Status::Ready;
    }

    void RuntimeData::SetStatus(const Graph* graph, const Engine::IdString& nodeId, Status status)
    {
        Table& table = RequireTable(graph);
        table.At(RequireSlot(table, graph, nodeId)).State = status;
        StatusChanged();
    }

    // Null means no table or no slot. A returned cell can still hold a null Value.
    const RuntimeData::Cell* RuntimeData::FindCell(const TNode& node) const
    {
        const Table* table = nullptr;
        std::optional<uint32_t> slot;
        if (node.Owner())
        {
            table = FindTable(node.Owner());
            slot = node.Slot();
        }
        else if ((table = FindTable(nullptr)))
        {
            slot = FindSlot(*table, nullptr, node.Id());
        }
        if (!table || !slot) return nullptr;
        return &table->At(*slot);
    }

    const std::shared_ptr<IValue>* RuntimeData::FindValue(const Graph* graph, const Engine::IdString& nodeId) const
    {
        const Table* table = FindTable(graph);
        if (!table) return nullptr;
        std::optional<uint32_t> slot = FindSlot(*table, graph, nodeId);
        // Points at the cell's own shared pointer and adds no share of ownership, so the use count
        // that ReuseUnshared tests does not change.
        return slot ? &table->At(*slot).Value : nullptr;
    }

    void RuntimeData::StoreValue(const TNode& node, std::shared_ptr<IValue> value)
    {
        if (!node.Owner()) return StoreValue(nullptr, node.Id(), std::move(value));
        Cell& cell = RequireTable(node.Owner()).Own[node.Slot()];
        // Read before the move below empties value. It records the exact class of the object,
        // which lets ValueCast use a static cast on a match; a null value clears both fields.
        cell.Type = value ? &typeid(*value) : nullptr;
        cell.Value = std::move(value);
        EntriesChanged();
    }

    void RuntimeData::StoreValue(const Graph* graph, const Engine::IdString& nodeId, std::shared_ptr<IValue> value)
    {
        // Storing null for an unknown identifier still creates its table and slot.
        Table& table = RequireTable(graph);
        Cell& cell = table.At(RequireSlot(table, graph, nodeId));
        cell.Type = value ? &typeid(*value) : nullptr;
        cell.Value = std::move(value);
        EntriesChanged();
    }

    // Node statuses, node values and live parameters are not part of the stored form.
    void RuntimeData::Serialize(Engine::Archive& ar) { ar("m_Overrides", m_Overrides); }
}
