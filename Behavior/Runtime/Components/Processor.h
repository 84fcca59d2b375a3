#pragma once

#include "Behavior/Runtime/Classes/Data/RuntimeData.h"
#include "Behavior/Runtime/Classes/Data/Status.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Events/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class Graph;
    class TNode;

    // What a processor does with a graph that has finished.
    enum class UpdateLoop : int32_t
    {
        Forever = 0, // restarted at the next iteration
        Never = 1,   // stays finished
    };
    VELTRANE_ENUM(UpdateLoop, {{UpdateLoop::Forever, "Forever"}, {UpdateLoop::Never, "Never"}})

    // When a processor iterates its graph.
    enum class UpdateTime : int32_t
    {
        EveryFrame = 0,
        Interval = 1, // when at least the interval of unscaled time has passed since the last iteration
        Manual = 2,   // only on Tick
    };
    VELTRANE_ENUM(UpdateTime, {{UpdateTime::EveryFrame, "EveryFrame"},
                               {UpdateTime::Interval, "Interval"},
                               {UpdateTime::Manual, "Manual"}})

    // Brings one behavior graph to life on its scene object: owns the graph's run-time state, iterates
    // the graph after the other components of the frame, restarts it or leaves it finished when it
    // ends, and reports each iteration through its events. At most one per object.
    //
    // Stored fields: m_Graph, m_Loop, m_Update, m_Interval, m_RuntimeData (its parameter overrides).
    class Processor : public Engine::Component
    {
    public:
        static constexpr int32_t EXECUTION_ORDER = 49;
        static constexpr double DEFAULT_INTERVAL = 0.5;
        // So that the first iteration in Interval mode comes in the first frame.
        static constexpr float INITIAL_UPDATE_TIME = -9999.0f;

        Processor();
        // For processors built in code; the scene loader sets the stored fields instead.
        explicit Processor(std::shared_ptr<Graph> graph, UpdateLoop loop = UpdateLoop::Forever,
                           UpdateTime update = UpdateTime::EveryFrame,
                           Common::PropertyGetDecimal interval = Common::PropertyGetDecimal(DEFAULT_INTERVAL));
        ~Processor() override;

        int32_t ExecutionOrder() const override { return EXECUTION_ORDER; }

        // One iteration, in Manual mode only; enabled or not. Nothing before the processor has awoken,
        // and nothing from inside one of its own iterations (its events, its graph's tasks).
        void Tick();
        // Aborts the graph, restarts the runtime data and sets the status to Ready.
        void Restart();

        // The answer of the last iteration.
        Behavior::Status Status() const noexcept { return m_GraphStatus; }
        Behavior::RuntimeData& RuntimeData() noexcept { return m_RuntimeData; }
        const Behavior::RuntimeData& RuntimeData() const noexcept { return m_RuntimeData; }
        // Self and target are the processor's own object.
        const Common::Args& Args() const noexcept { return m_Args; }

        const std::shared_ptr<Graph>& GetGraph() const noexcept { return m_Graph; }
        UpdateLoop Loop() const noexcept { return m_Loop; }
        UpdateTime UpdateMode() const noexcept { return m_Update; }
        float LastUpdateTime() const noexcept { return m_LastUpdateTime; }

        void Serialize(Engine::Archive& ar) override;

        Engine::Event<> EventBeforeIteration;
        Engine::Event<> EventAfterIteration;
        Engine::Event<> EventStart;
        Engine::Event<> EventFinish;
        // For tools such as the trace: a node found the instruction list it ran faulted (the node
        // answers Failure), or a "Processor Update" asked for an iteration from inside one (ignored).
        Engine::Event<const TNode&, std::exception_ptr> EventListFaulted;
        Engine::Event<> EventReentryIgnored;

    protected:
        void Awake() override;
        void Update() override;
        void OnDestroy() override;

    private:
        void Run();

        std::shared_ptr<Graph> m_Graph;
        UpdateLoop m_Loop = UpdateLoop::Forever;
        UpdateTime m_Update = UpdateTime::EveryFrame;
        Common::PropertyGetDecimal m_Interval{DEFAULT_INTERVAL};
        Behavior::RuntimeData m_RuntimeData;

        float m_LastUpdateTime = INITIAL_UPDATE_TIME;
        Behavior::Status m_GraphStatus = Behavior::Status::Ready;
        Common::Args m_Args;
        bool m_Awoken = false;
        bool m_Iterating = false;
    };
}
