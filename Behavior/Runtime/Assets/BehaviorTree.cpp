/*
 * Runs and cancels a behavior tree from its first node, and refuses a tree whose wires lead back
 * to a node above. Run and Abort compile the graph if needed, then hand the first node to
 * CellAccess together with the processor. Validate is called by the base class once a stored graph
 * has been read, after its check for empty nodes and before the compile, so it can follow node
 * pointers without testing them.
 */
#include "Behavior/Runtime/Assets/BehaviorTree.h"

#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeAccess.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    Status BehaviorTree::Run(Processor& processor)
    {
        // Tested here first because Run is called at every iteration, and the compile is needed
        // just once.
        if (!IsCompiled()) Compile();
        if (Nodes().empty()) return Status::Success;
        return CellAccess(processor, *this).Run(*Nodes().front());
    }

    void BehaviorTree::Abort(Processor& processor)
    {
        Compile();
        if (Nodes().empty()) return;
        CellAccess(processor, *this).Cancel(*Nodes().front());
    }

    void BehaviorTree::Reset()
    {
        Nodes().clear();
        Nodes().push_back(NodeFactory::Create<NodeBehaviorTreeEntry>());
    }

    void BehaviorTree::Validate() const
    {
        const NodeList& nodes = Nodes();
        // Port identifiers to node positions, built here rather than through the graph's own lookup
        // table, which is made on the first lookup at run time.
        std::unordered_map<Connection, size_t> owners;
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            // Input and output ports share one table, and a repeated identifier goes to the later
            // node, the same rule as in Graph::GetFromPortId.
            for (const auto& port : nodes[i]->Ports().Inputs())
                if (port) owners.insert_or_assign(port->Id(), i);
            for (const auto& port : nodes[i]->Ports().Outputs())
                if (port) owners.insert_or_assign(port->Id(), i);
        }

        // Depth first without recursion, so a long chain of nodes cannot exhaust the stack.
        enum class Mark { Unvisited, OnPath, Done };
        // One node on the current path and the position of the next wire to follow from it, which
        // stands in for a recursive call's local state.
        struct Step
        {
            size_t Node;
            size_t Output = 0;
            size_t Wire = 0;
        };
        std::vector<Mark> marks(nodes.size(), Mark::Unvisited);
        std::vector<Step> path;
        // Every node serves as a start, so a cycle that the entry node cannot reach is refused
        // too. Each node is put on the path at most once, which keeps the work in proportion to
        // nodes and wires.
        for (size_t start = 0; start < nodes.size(); ++start)
        {
            if (marks[start] != Mark::Unvisited) continue;
            path.push_back({start});
            marks[start] = Mark::OnPath;
            while (!path.empty())
            {
                Step& step = path.back();
                const auto& outputs = nodes[step.Node]->Ports().Outputs();
                if (step.Output >= outputs.size())
                {
                    // All wires of this node have been followed without meeting a cycle. A later
                    // wire to it is skipped, so two parents sharing a child do not count as a
                    // cycle.
                    marks[step.Node] = Mark::Done;
                    path.pop_back();
                    continue;
                }
                const TOutputPort* output = outputs[step.Output].get();
                if (!output || step.Wire >= output->Connections().size())
                {
                    ++step.Output;
                    step.Wire = 0;
                    continue;
                }
                // Advanced before going down, so that the search resumes at the next wire when it
                // returns to this node.
                const size_t wire = step.Wire++;
                auto target = owners.find(output->Connections()[wire]);
                // A wire that leads to no known port cannot close a cycle.
                if (target == owners.end()) continue;
                const size_t next = target->second;
                // The target is still on the path, so this wire closes a ring. With wires A to B,
                // B to C and C to B, the path is A, B, C and the target is B: the text starts at
                // B, leaves A out and reads 'B' -> 'C' -> 'B'. A node wired to itself gives 'A' ->
                // 'A'.
                if (marks[next] == Mark::OnPath)
                {
                    std::string ring;
                    bool inRing = false;
                    for (const Step& visited : path)
                    {
                        inRing = inRing || visited.Node == next;
                        if (inRing) ring += fmt::format("'{}' -> ", nodes[visited.Node]->Id().String());
                    }
                    ring += fmt::format("'{}'", nodes[next]->Id().String());
                    throw std::runtime_error(fmt::format(
                        "/m_Nodes/{}/m_Ports/m_Outputs/{}/m_Connections/{}: the wires of a behavior tree form a cycle ({})",
                        step.Node, step.Output, wire, ring));
                }
                if (marks[next] == Mark::Unvisited)
                {
                    marks[next] = Mark::OnPath;
                    // Growing the path may move its elements, so `step` must not be used after
                    // this.
                    path.push_back({next});
                }
            }
        }
    }
}
