#pragma once

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Classes/Data/RuntimeData.h"
#include "Behavior/Runtime/Classes/Data/Status.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

namespace Veltrane::Runtime::Behavior
{
    class Graph;

    // The two ways a behavior-tree step reaches node state and children. The steps themselves (see
    // TreeSteps.h) are written once over either.
    //
    // NodeAccess goes through the nodes' usual accessors and their virtual Run and Cancel: what a node
    // class's own Update and Cancel use when something reaches the node the usual way.
    struct NodeAccess
    {
        Processor& Proc;
        Graph& Tree;

        // The state of the node a step runs for.
        Status StatusOf(const TNode& node) const { return node.GetStatus(Proc); }
        void Store(const TNode& node, Status status) const { node.SetStatus(Proc, status); }
        template <class T>
        T* ValueOf(const TNode& node) const
        {
            return node.ValueOf<T>(Proc);
        }
        template <class T>
        T* UnsharedValueOf(const TNode& node) const
        {
            return node.UnsharedValueOf<T>(Proc);
        }
        Wires ChildrenOf(const TNode& node) const { return node.Children(Tree); }

        // What the step asks of its children.
        Status ChildStatus(const TNode& child) const { return child.GetStatus(Proc); }
        Status Run(TNode& child) const { return child.Run(Proc, Tree); }
        void Cancel(TNode& child) const { child.Cancel(Proc, Tree); }
    };

    // A tree pass: the graph's cells resolved once, and the built-in kinds (see PassKind) run and
    // cancelled directly from their tags. A node is addressed by the cells only when the graph is its
    // owner; any other node, and any node of another kind, takes the usual way. The cells never move
    // (see RuntimeData::CellsOf), so handlers and instructions that run in the middle of the pass and
    // store state of their own leave them valid.
    class CellAccess
    {
    public:
        CellAccess(Processor& processor, Graph& graph) : Proc(processor), Tree(graph), m_Cells(CellsOf(processor, graph)) {}

        // The state of the node a step runs for: one the pass has dispatched, and so one of its graph.
        Status StatusOf(const TNode& node) const { return m_Cells[node.m_Slot].State; }
        void Store(const TNode& node, Status status) const
        {
            m_Cells[node.m_Slot].State = status;
            Proc.RuntimeData().StatusChanged();
        }
        template <class T>
        T* ValueOf(const TNode& node) const
        {
            const RuntimeData::Cell& cell = m_Cells[node.m_Slot];
            return ValueCast<T>(cell.Value.get(), cell.Type);
        }
        template <class T>
        T* UnsharedValueOf(const TNode& node) const
        {
            const RuntimeData::Cell& cell = m_Cells[node.m_Slot];
            if (cell.Value.use_count() != 1) return nullptr;
            return ValueCast<T>(cell.Value.get(), cell.Type);
        }
        // A dispatched node is the graph's own.
        Wires ChildrenOf(const TNode& node) const { return node.OwnChildren(Tree); }

        Status ChildStatus(const TNode& child) const
        {
            if (Resolves(child)) return m_Cells[child.m_Slot].State;
            return child.GetStatus(Proc);
        }
        // One visit of `child`, its status stored, as TNode::Run does. Inline, so that a step's loop
        // dispatches each child itself.
        Status Run(TNode& child) const;
        void Cancel(TNode& child) const;

        Processor& Proc;
        Graph& Tree;

    private:
        bool Resolves(const TNode& node) const noexcept { return node.m_Owner == &Tree; }
        static RuntimeData::Cell* CellsOf(Processor& processor, Graph& graph)
        {
            RuntimeData& data = processor.RuntimeData();
            // The graph the runtime data used last has its cells at hand.
            if (data.Caches(graph.Serial())) return data.CachedCells();
            return data.CellsOf(graph);
        }

        RuntimeData::Cell* m_Cells;
    };

    // A visit and a cancel of each kind a pass runs itself, for CellAccess's dispatch.
    namespace TreePass
    {
        Status VisitEntry(const CellAccess& access, TNode& node);
        Status VisitTask(const CellAccess& access, TNode& node);
        // Kind: one of the selectors and sequences.
        template <PassKind Kind>
        Status VisitComposite(const CellAccess& access, TNode& node);
        void CancelEntry(const CellAccess& access, TNode& node);
        void CancelTask(const CellAccess& access, TNode& node);
        void CancelComposite(const CellAccess& access, TNode& node);
    }

    [[gnu::always_inline]] inline Status CellAccess::Run(TNode& child) const
    {
        // Only the built-in kinds of this graph; everything else runs as usual.
        if (Resolves(child))
            switch (child.m_PassKind)
            {
                case PassKind::Entry: return TreePass::VisitEntry(*this, child);
                case PassKind::Task: return TreePass::VisitTask(*this, child);
                case PassKind::Selector: return TreePass::VisitComposite<PassKind::Selector>(*this, child);
                case PassKind::RandomSelector: return TreePass::VisitComposite<PassKind::RandomSelector>(*this, child);
                case PassKind::Sequence: return TreePass::VisitComposite<PassKind::Sequence>(*this, child);
                case PassKind::RandomSequence: return TreePass::VisitComposite<PassKind::RandomSequence>(*this, child);
                default: break;
            }
        return child.Run(Proc, Tree);
    }

    [[gnu::always_inline]] inline void CellAccess::Cancel(TNode& child) const
    {
        if (Resolves(child))
            switch (child.m_PassKind)
            {
                case PassKind::Entry: return TreePass::CancelEntry(*this, child);
                case PassKind::Task: return TreePass::CancelTask(*this, child);
                case PassKind::Composite:
                case PassKind::Selector:
                case PassKind::RandomSelector:
                case PassKind::Sequence:
                case PassKind::RandomSequence: return TreePass::CancelComposite(*this, child);
                default: break;
            }
        child.Cancel(Proc, Tree);
    }

    // The first part of every behavior-tree node's cancel: a Running node is stored as Failure; any
    // other status is kept.
    template <class A>
    [[gnu::always_inline]] inline void CancelOwn(const A& access, const TNode& node)
    {
        if (access.StatusOf(node) == Status::Running) access.Store(node, Status::Failure);
    }
}
