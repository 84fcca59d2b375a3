#pragma once

#include "Behavior/Runtime/Classes/Data/Status.h"
#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/Ports.h"

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/PropertyName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class CellAccess;
    class Graph;
    struct NodeAccess;
    struct NodeFactory;

    // The built-in behavior-tree kinds a tree pass runs and cancels without virtual calls, and Other
    // for every node it reaches through them. Each node class keeps its own tag current, and gives it
    // only to a node of exactly its class, so that a derived class always takes its own overrides.
    enum class PassKind : uint8_t
    {
        Other,
        Entry,
        Task,
        // A composite node whose composite the pass does not run itself: cancelled directly, run as usual.
        Composite,
        Selector,
        RandomSelector,
        Sequence,
        RandomSequence,
    };

    // A node of a behavior graph. Nodes are shared, read-only parts of a graph asset: everything a
    // node changes while it runs (its status, its runtime value) lives in the processor's runtime data
    // under the node's identifier.
    //
    // Nodes are made only through NodeFactory, which gives them a new identifier and builds their ports
    // from CreateInputs and CreateOutputs of their actual class; loading goes through the same factory
    // before the stored fields apply. Stored fields: m_Id (text), m_Position, m_Ports.
    class TNode
    {
    public:
        virtual ~TNode() = default;
        TNode(const TNode&) = delete;
        TNode& operator=(const TNode&) = delete;

        const Engine::IdString& Id() const noexcept { return m_Id; }
        const Engine::Vector2& Position() const noexcept { return m_Position; }
        void SetPosition(const Engine::Vector2& position) { m_Position = position; }
        const Behavior::Ports& Ports() const noexcept { return m_Ports; }
        Behavior::Ports& Ports() noexcept { return m_Ports; }

        // "{TypeId}:{Id}", for debugging.
        virtual std::string ToString() const;
        virtual Engine::PropertyName TypeId() const = 0;
        // The graph this node runs nested inside its own; none for most kinds.
        virtual Graph* Subgraph() const { return nullptr; }
        // Editor operations; nothing at run time calls them.
        virtual void SetPortDirection(const Engine::Vector2&) {}
        virtual void CopyFrom(const TNode*) {}

        // Runs the node once for the processor: its update, whose answer is stored as the node's status.
        // Every parent node, graph and processor reaches a node only through here.
        Status Run(Processor& processor, Graph& graph)
        {
            if (!graph.IsCompiled()) graph.Compile();
            const Status status = Update(processor, graph);
            SetStatus(processor, status);
            return status;
        }
        // Stops the node, and what it runs, for the processor.
        virtual void Cancel(Processor& processor, Graph& graph) = 0;
        void Abort(Processor& processor, Graph& graph) { Cancel(processor, graph); }

        Status GetStatus(const Processor& processor) const
        {
            if (IsCached(processor)) return CachedCell(processor).State;
            return processor.RuntimeData().GetStatus(*this);
        }

        template <class T>
        std::shared_ptr<T> GetValue(const Processor& processor) const
        {
            if (IsCached(processor))
            {
                const RuntimeData::Cell& cell = CachedCell(processor);
                return ValuePointerCast<T>(cell.Value, cell.Type);
            }
            return processor.RuntimeData().GetValue<T>(*this);
        }

        // The same without a share of ownership: valid until the node stores another value.
        template <class T>
        T* ValueOf(const Processor& processor) const
        {
            if (IsCached(processor))
            {
                const RuntimeData::Cell& cell = CachedCell(processor);
                return ValueCast<T>(cell.Value.get(), cell.Type);
            }
            return processor.RuntimeData().ValueOf<T>(*this);
        }

        // The wires of the first output port; from the node's own compiled row when `graph` holds it.
        Wires Children(const Graph& graph) const
        {
            if (m_Owner == &graph) return OwnChildren(graph);
            return graph.WiresOf(*this, 0);
        }

        // The compiled graph that holds this node, and the node's state slot in it; none and 0 until
        // that graph has compiled.
        const Graph* Owner() const noexcept { return m_Owner; }
        uint32_t Slot() const noexcept { return m_Slot; }

        // This node, its subgraph's nodes and everything wired below it back to Ready. Runtime values
        // stay as they are.
        void ClearNodes(Processor& processor, Graph& graph);

        // A node saved without an identifier gets a new one.
        void OnBeforeSerialize();
        void OnAfterDeserialize() { RunAfterSerialize(); }

        virtual void Serialize(Engine::Archive& ar);

    protected:
        TNode() = default;

        // The node's answer for one tick.
        virtual Status Update(Processor& processor, Graph& graph) = 0;

        virtual Behavior::Ports::InputList CreateInputs() const { return {}; }
        virtual Behavior::Ports::OutputList CreateOutputs() const { return {}; }

        virtual void RunBeforeSerialize() {}
        virtual void RunAfterSerialize() {}

        // Sets the tag from the node's current fields; the factory calls it once the node is made.
        virtual void RefreshPassKind() {}
        // `kind` when this node is exactly of class `kindClass`, Other for a class derived from it.
        void SetPassKind(Behavior::PassKind kind, const std::type_info& kindClass) noexcept
        {
            m_PassKind = typeid(*this) == kindClass ? kind : Behavior::PassKind::Other;
        }

        void SetStatus(Processor& processor, Status status) const
        {
            Behavior::RuntimeData& data = processor.RuntimeData();
            if (IsCached(processor))
            {
                CachedCell(processor).State = status;
                data.StatusChanged();
                return;
            }
            data.SetStatus(*this, status);
        }
        template <class T>
        void SetValue(Processor& processor, std::shared_ptr<T> value) const
        {
            Behavior::RuntimeData& data = processor.RuntimeData();
            std::shared_ptr<IValue> stored(std::move(value));
            if (IsCached(processor)) data.StoreCell(CachedCell(processor), stored);
            else data.SetValue(*this, std::move(stored));
        }
        // The stored value as a T when nothing but the runtime data holds it, so that the node may
        // renew it in place where it would store a renewed copy (see ReuseUnshared); none otherwise,
        // and then the node takes its usual way.
        template <class T>
        T* UnsharedValueOf(const Processor& processor) const
        {
            if (!IsCached(processor)) return nullptr;
            const RuntimeData::Cell& cell = CachedCell(processor);
            if (cell.Value.use_count() != 1) return nullptr;
            return ValueCast<T>(cell.Value.get(), cell.Type);
        }
        // Raises the event of a value stored again, as SetValue does for the value the node holds.
        void ValueRenewed(Processor& processor) const { processor.RuntimeData().EntriesChanged(); }

        // The first output port, or none.
        const TOutputPort* FirstOutput() const
        {
            const Behavior::Ports::OutputList& outputs = m_Ports.Outputs();
            return outputs.empty() ? nullptr : outputs.front().get();
        }
        // The node at the far end of the first wire of the first output port, or none.
        TNode* FirstChild(const Graph& graph) const
        {
            const Wires wires = Children(graph);
            return wires.Empty() ? nullptr : wires[0];
        }

    private:
        friend struct NodeFactory;
        friend class Graph;
        friend struct NodeAccess;
        friend class CellAccess;

        // Whether the node's asset is the one the processor's runtime data used last; then the node's
        // cell is CachedCell.
        bool IsCached(const Processor& processor) const noexcept { return processor.RuntimeData().Caches(m_OwnerSerial); }
        RuntimeData::Cell& CachedCell(const Processor& processor) const noexcept
        {
            return processor.RuntimeData().CachedCells()[m_Slot];
        }

        // Children for a node of `graph`: its compiled row unless its wires were edited since.
        Wires OwnChildren(const Graph& graph) const
        {
            if (m_FirstOutput && m_ChildCount == m_FirstOutput->Connections().size()) return Wires(m_Children, m_ChildCount);
            return graph.WiresOf(*this, 0);
        }

        // One node of a clear; `graph` holds the node, and only its own wires are followed.
        void Clear(Processor& processor, const Graph& graph, bool followWires) const;

        Engine::IdString m_Id;
        Engine::Vector2 m_Position{0.0f, 0.0f};
        Behavior::Ports m_Ports;
        // Set once by the graph's compile; facts about the asset, not run-time state.
        mutable const Graph* m_Owner = nullptr;
        mutable uint32_t m_Slot = 0;
        mutable uint32_t m_Index = 0;
        mutable uint64_t m_OwnerSerial = 0;
        // The first output port and its compiled far-end nodes.
        mutable const TOutputPort* m_FirstOutput = nullptr;
        mutable TNode* const* m_Children = nullptr;
        mutable size_t m_ChildCount = 0;
        Behavior::PassKind m_PassKind = Behavior::PassKind::Other;
    };

    // The one way nodes are made, in code and when loading: the class's own field defaults first, then
    // a new identifier and the ports of the actual class.
    struct NodeFactory
    {
        template <class T>
        static std::unique_ptr<T> Create()
        {
            std::unique_ptr<T> node(new T());
            TNode& base = *node;
            base.m_Id = Engine::IdString(NewId());
            base.m_Ports = Behavior::Ports(base.CreateInputs(), base.CreateOutputs());
            base.RefreshPassKind();
            return node;
        }

    private:
        static std::string NewId();
    };
}
