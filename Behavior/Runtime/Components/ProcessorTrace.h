#pragma once

#include "Behavior/Runtime/Classes/Data/Status.h"

#include "Engine/Events/Event.h"
#include "Engine/Scene/Ref.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine
{
    class Scene;
}

namespace Veltrane::Runtime::Behavior
{
    class Graph;
    class Processor;
    class TNode;

    // Watches one processor for the runner's log: records in the scene (category "behavior") when its
    // graph starts and finishes, and after each iteration every node whose status the iteration
    // changed, in node order ("Opponent: Attack:state-attack Ready -> Running"); also each node whose
    // instruction list faulted, and, once, that a "Processor Update" from inside the processor's own
    // iteration was ignored. The processor itself writes nothing; a trace is for tools that show what
    // the graphs decided.
    class ProcessorTrace
    {
    public:
        explicit ProcessorTrace(Processor& processor);
        ~ProcessorTrace();
        ProcessorTrace(const ProcessorTrace&) = delete;
        ProcessorTrace& operator=(const ProcessorTrace&) = delete;

    private:
        void OnStart();
        void OnFinish();
        void OnAfterIteration();
        void OnListFaulted(const TNode& node, const std::exception_ptr& error);
        void OnReentryIgnored();
        void Collect(const Graph* graph, std::vector<const Graph*>& visited);

        Engine::Ref<Processor> m_Processor;
        Engine::EventToken m_Start = 0;
        Engine::EventToken m_Finish = 0;
        Engine::EventToken m_AfterIteration = 0;
        Engine::EventToken m_ListFaulted = 0;
        Engine::EventToken m_ReentryIgnored = 0;
        bool m_ReentryReported = false;
        // Every node of the graph and of the graphs nested in it, each asset once, in walk order.
        std::vector<const TNode*> m_Nodes;
        std::unordered_map<const TNode*, Status> m_Last;
    };

    // A trace for every processor in the scene; keep them while the scene runs.
    std::vector<std::unique_ptr<ProcessorTrace>> TraceProcessors(Engine::Scene& scene);
}
