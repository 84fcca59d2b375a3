/*
 * Logs what a processor's graph does by staying subscribed to its events for as long as the trace
 * lives. Construction gathers the nodes of the graph and its nested graphs and then connects the
 * handlers, which turn events into entries in the scene's record. Status changes are found by
 * comparing each gathered node with the status remembered from the previous iteration. The
 * processor is held through a reference that can come back empty, in which case handlers and
 * destructor do nothing.
 */
#include "Behavior/Runtime/Components/ProcessorTrace.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    ProcessorTrace::ProcessorTrace(Processor& processor) : m_Processor(&processor)
    {
        // The walk happens once, here. The node pointers it stores are not owned, so the graphs
        // have to outlive the trace, and nodes added later are not watched.
        std::vector<const Graph*> visited;
        Collect(processor.GetGraph().get(), visited);
        m_Start = processor.EventStart.Subscribe([this] { OnStart(); });
        m_Finish = processor.EventFinish.Subscribe([this] { OnFinish(); });
        m_AfterIteration = processor.EventAfterIteration.Subscribe([this] { OnAfterIteration(); });
        m_ListFaulted = processor.EventListFaulted.Subscribe(
            [this](const TNode& node, std::exception_ptr error) { OnListFaulted(node, error); });
        m_ReentryIgnored = processor.EventReentryIgnored.Subscribe([this] { OnReentryIgnored(); });
    }

    ProcessorTrace::~ProcessorTrace()
    {
        Processor* processor = m_Processor.Get();
        if (!processor) return;
        // The handlers captured this trace's address, so they have to leave the events before the
        // trace is gone.
        processor->EventStart.Unsubscribe(m_Start);
        processor->EventFinish.Unsubscribe(m_Finish);
        processor->EventAfterIteration.Unsubscribe(m_AfterIteration);
        processor->EventListFaulted.Unsubscribe(m_ListFaulted);
        processor->EventReentryIgnored.Unsubscribe(m_ReentryIgnored);
    }

    void ProcessorTrace::Collect(const Graph* graph, std::vector<const Graph*>& visited)
    {
        // The visited list ends the recursion when graphs nest each other in a circle, and keeps a
        // graph used by several nodes from being listed twice.
        if (!graph || std::find(visited.begin(), visited.end(), graph) != visited.end()) return;
        visited.push_back(graph);
        for (const std::unique_ptr<TNode>& node : graph->Nodes())
            if (node) m_Nodes.push_back(node.get());
        // A second pass, so that all nodes of this graph stand in the list before those of its
        // subgraphs, and the log follows that order.
        for (const std::unique_ptr<TNode>& node : graph->Nodes())
            if (node) Collect(node->Subgraph(), visited);
    }

    void ProcessorTrace::OnStart()
    {
        Processor* processor = m_Processor.Get();
        if (!processor) return;
        processor->GetScene().Record("behavior", fmt::format("{}: {} starts", processor->GetGameObject().Name(),
                                                             Graph::NameOf(processor->GetGraph().get())));
    }

    void ProcessorTrace::OnFinish()
    {
        Processor* processor = m_Processor.Get();
        if (!processor) return;
        processor->GetScene().Record("behavior", fmt::format("{}: {} finishes with {}", processor->GetGameObject().Name(),
                                                             Graph::NameOf(processor->GetGraph().get()),
                                                             StatusName(processor->Status())));
    }

    void ProcessorTrace::OnAfterIteration()
    {
        Processor* processor = m_Processor.Get();
        if (!processor) return;
        for (const TNode* node : m_Nodes)
        {
            const Status now = node->GetStatus(*processor);
            // A node met for the first time counts as Ready: if it is Ready now nothing is logged,
            // if it is Running the entry reads Ready -> Running. A node that changes and changes
            // back within one iteration leaves no entry.
            auto last = m_Last.try_emplace(node, Status::Ready).first;
            if (last->second == now) continue;
            processor->GetScene().Record("behavior", fmt::format("{}: {} {} -> {}", processor->GetGameObject().Name(),
                                                                 node->ToString(), StatusName(last->second),
                                                                 StatusName(now)));
            last->second = now;
        }
    }

    namespace
    {
        // An exception_ptr gives up its text only by being rethrown and caught. A null pointer, or
        // a thrown object not derived from std::exception, ends at the fixed text below.
        std::string Describe(const std::exception_ptr& error)
        {
            try
            {
                if (error) std::rethrow_exception(error);
            }
            catch (const std::exception& e)
            {
                return e.what();
            }
            catch (...)
            {
            }
            return "an unknown error";
        }
    }

    void ProcessorTrace::OnListFaulted(const TNode& node, const std::exception_ptr& error)
    {
        Processor* processor = m_Processor.Get();
        if (!processor) return;
        processor->GetScene().Record("behavior", fmt::format("{}: {} list faulted: {}", processor->GetGameObject().Name(),
                                                             node.ToString(), Describe(error)));
    }

    void ProcessorTrace::OnReentryIgnored()
    {
        Processor* processor = m_Processor.Get();
        if (!processor || m_ReentryReported) return;
        // Not lowered again, so a task that asks on every iteration adds one entry per trace and
        // does not flood the log.
        m_ReentryReported = true;
        processor->GetScene().Record("behavior", fmt::format("{}: Processor Update from inside its own iteration is ignored",
                                                             processor->GetGameObject().Name()));
    }

    std::vector<std::unique_ptr<ProcessorTrace>> TraceProcessors(Engine::Scene& scene)
    {
        std::vector<Processor*> processors;
        scene.FindObjectsOfType(processors);
        std::vector<std::unique_ptr<ProcessorTrace>> traces;
        // Only processors found at this moment get a trace. Destroying the returned vector
        // unsubscribes them.
        for (Processor* processor : processors) traces.push_back(std::make_unique<ProcessorTrace>(*processor));
        return traces;
    }
}
