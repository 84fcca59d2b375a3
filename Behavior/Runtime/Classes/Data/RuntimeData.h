#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Behavior/Runtime/Classes/Data/Parameter.h"
#include "Behavior/Runtime/Classes/Data/Status.h"

#include "Framework/Variables/DynamicValue.h"

#include "Engine/Core/IdString.h"
#include "Engine/Core/PropertyName.h"
#include "Engine/Events/Event.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <typeinfo>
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
    // runtime value per node. One runtime data serves the graph and every graph nested in it. Node
    // state is keyed by the graph asset that holds the node and the node's identifier: an asset nested
    // twice shares its state, while two assets never do, whatever readable identifiers they share.
    // Each asset's state is one flat table indexed by the slots its graph compiled for its nodes.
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

        // The state of a node, kept under the asset that holds it. A node outside any compiled graph
        // is kept under its identifier alone.
        Status GetStatus(const TNode& node) const;
        // Raises EventChangeStatus every time.
        void SetStatus(const TNode& node, Status status);
        // The stored value when it is a T (or derived); none otherwise.
        template <class T>
        std::shared_ptr<T> GetValue(const TNode& node) const
        {
            const Cell* cell = FindCell(node);
            return cell ? ValuePointerCast<T>(cell->Value, cell->Type) : nullptr;
        }
        // The same without a share of ownership, for reading a value in place: valid until the node
        // stores another value. A value of exactly T is recognised by its kind tag, without a cast.
        template <class T>
        T* ValueOf(const TNode& node) const
        {
            const Cell* cell = FindCell(node);
            return cell ? ValueCast<T>(cell->Value.get(), cell->Type) : nullptr;
        }

        // Replaces what was stored; raises EventChangeEntries every time.
        template <class T>
        void SetValue(const TNode& node, std::shared_ptr<T> value)
        {
            StoreValue(node, std::shared_ptr<IValue>(std::move(value)));
        }

        // The same by identifier within one asset (none: the nodes outside any compiled graph).
        Status GetStatus(const Graph* graph, const Engine::IdString& nodeId) const;
        void SetStatus(const Graph* graph, const Engine::IdString& nodeId, Status status);
        template <class T>
        std::shared_ptr<T> GetValue(const Graph* graph, const Engine::IdString& nodeId) const
        {
            const std::shared_ptr<IValue>* stored = FindValue(graph, nodeId);
            return stored ? std::dynamic_pointer_cast<T>(*stored) : nullptr;
        }
        template <class T>
        void SetValue(const Graph* graph, const Engine::IdString& nodeId, std::shared_ptr<T> value)
        {
            StoreValue(graph, nodeId, std::shared_ptr<IValue>(std::move(value)));
        }

        // The same by identifier within the processor's own graph, for scripts and tools.
        Status GetStatus(const Engine::IdString& nodeId) const { return GetStatus(m_Graph, nodeId); }
        void SetStatus(const Engine::IdString& nodeId, Status status) { SetStatus(m_Graph, nodeId, status); }
        template <class T>
        std::shared_ptr<T> GetValue(const Engine::IdString& nodeId) const
        {
            return GetValue<T>(m_Graph, nodeId);
        }
        template <class T>
        void SetValue(const Engine::IdString& nodeId, std::shared_ptr<T> value)
        {
            SetValue(m_Graph, nodeId, std::move(value));
        }

        // A node's state: its status and its runtime value with the value's exact class, so that
        // reading a value of that class needs no cast. One cell per slot, so a node reaches all of its
        // state from one address.
        struct Cell
        {
            Status State = Status::Ready;
            const std::type_info* Type = nullptr;
            std::shared_ptr<IValue> Value;
        };

        // The nodes' fast path, for the asset used last (and so, in a tick, nearly always): whether
        // `serial` is that asset's (never for 0, a node outside any compiled graph), and then its cells
        // by slot. The cells of a compiled asset's table hold a slot for each of its nodes from the
        // table's making on, so a node whose asset is cached always finds its cell there.
        bool Caches(uint64_t serial) const noexcept { return serial == m_LastKey; }
        Cell* CachedCells() const noexcept { return m_LastCells; }
        // The cells of a compiled asset's own nodes, by slot, for a tree pass that resolves them once.
        // They stay where they are for as long as this runtime data lives, whatever is stored meanwhile:
        // identifiers the asset does not know get cells elsewhere.
        Cell* CellsOf(const Graph& graph) { return RequireTable(&graph).Own.get(); }
        // Replaces the value of a cell and raises EventChangeEntries, as SetValue does.
        void StoreCell(Cell& cell, std::shared_ptr<IValue>& value)
        {
            // A node that stores again the value it holds changes nothing but the event.
            if (cell.Value != value)
            {
                cell.Type = value ? &typeid(*value) : nullptr;
                cell.Value = std::move(value);
            }
            EntriesChanged();
        }
        // Raise EventChangeStatus and EventChangeEntries; an event nobody hears is not raised at all.
        void StatusChanged()
        {
            if (EventChangeStatus.Count() != 0) EventChangeStatus.Invoke();
        }
        void EntriesChanged()
        {
            if (EventChangeEntries.Count() != 0) EventChangeEntries.Invoke();
        }

        // The number of overrides.
        size_t Length() const noexcept { return m_Overrides.size(); }
        const ParameterList& Overrides() const noexcept { return m_Overrides; }
        // For processors built in code: an override as the editor would store it.
        void AddOverride(std::unique_ptr<Parameter> parameter) { m_Overrides.push_back(std::move(parameter)); }

        // The state-machine nodes a transition walk of this processor is inside right now, innermost
        // last, so that a wire back into one of them cannot recurse without end. Scratch, not data.
        std::vector<const TNode*>& TransitionPath() noexcept { return m_TransitionPath; }
        // The nodes a clear of this processor is inside right now, for the same reason.
        std::vector<const TNode*>& ClearPath() noexcept { return m_ClearPath; }

        void Serialize(Engine::Archive& ar);

        Engine::Event<> EventChangeParameter;
        Engine::Event<> EventChangeStatus;
        Engine::Event<> EventChangeEntries;

    private:
        // The node state of one asset: a cell per slot. Slots below the graph's own count are its
        // nodes', in storage that never moves; identifiers the graph does not know get slots after
        // them, in a deque, which keeps its cells in place as it grows.
        struct Table
        {
            std::unique_ptr<Cell[]> Own;
            uint32_t OwnCount = 0;
            std::deque<Cell> More;
            std::unordered_map<Engine::IdString, uint32_t> Extra;

            Cell& At(uint32_t slot) { return slot < OwnCount ? Own[slot] : More[slot - OwnCount]; }
            const Cell& At(uint32_t slot) const { return slot < OwnCount ? Own[slot] : More[slot - OwnCount]; }
        };

        // The tables are owned through pointers, so a read can still reach one to fill the cache.
        Table* FindTable(const Graph* graph) const;
        Table& RequireTable(const Graph* graph);
        // The slot of a node in its table; none when a read finds nothing stored.
        std::optional<uint32_t> FindSlot(const Table& table, const Graph* graph, const Engine::IdString& nodeId) const;
        uint32_t RequireSlot(Table& table, const Graph* graph, const Engine::IdString& nodeId);
        // The node's cell, or none when nothing is stored for it.
        const Cell* FindCell(const TNode& node) const;
        // A table's key in the cache: its asset's serial, or for the table of nodes outside any
        // compiled graph (serial 0) one that no node holds, as those are found by identifier instead.
        static uint64_t CacheKey(uint64_t serial) noexcept { return serial == 0 ? ~uint64_t{0} : serial; }
        // Makes `table` the one used last.
        void Remember(uint64_t serial, Table* table) const noexcept
        {
            m_LastTable = table;
            m_LastKey = CacheKey(serial);
            m_LastCells = table->Own.get();
        }
        const std::shared_ptr<IValue>* FindValue(const Graph* graph, const Engine::IdString& nodeId) const;
        void StoreValue(const TNode& node, std::shared_ptr<IValue> value);
        void StoreValue(const Graph* graph, const Engine::IdString& nodeId, std::shared_ptr<IValue> value);

        ParameterList m_Overrides;
        std::unordered_map<Engine::PropertyName, std::unique_ptr<Parameter>> m_Parameters;
        // The processor's own graph, which lookups by identifier alone address.
        const Graph* m_Graph = nullptr;
        // By the asset's serial number (0: nodes outside any compiled graph); the tables never move.
        std::unordered_map<uint64_t, std::unique_ptr<Table>> m_Tables;
        // Most accesses in a row are to one asset: the table used last (none yet), its key and its cells.
        mutable Table* m_LastTable = nullptr;
        mutable uint64_t m_LastKey = ~uint64_t{0};
        mutable Cell* m_LastCells = nullptr;
        std::vector<const TNode*> m_TransitionPath;
        std::vector<const TNode*> m_ClearPath;
    };
}
