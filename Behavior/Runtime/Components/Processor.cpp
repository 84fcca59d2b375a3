/*
 * Drives one graph through its iterations: Awake prepares the arguments and runtime data, then
 * Update or Tick decides by the update mode whether Run is called. Run ticks the graph at most
 * once, keeps the status it returns and raises the events around it. At the next Run that status
 * decides whether the graph continues, starts, is restarted or stays finished.
 */
#include "Behavior/Runtime/Components/Processor.h"

#include "Behavior/Runtime/Assets/Graph.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Time/Time.h"

#include <string>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Holds the iterating flag up for one iteration, also when a node throws.
        class IterationScope
        {
        public:
            explicit IterationScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
            ~IterationScope() { m_Flag = false; }
            IterationScope(const IterationScope&) = delete;
            IterationScope& operator=(const IterationScope&) = delete;

        private:
            bool& m_Flag;
        };
    }

    Processor::Processor() = default;

    Processor::Processor(std::shared_ptr<Graph> graph, UpdateLoop loop, UpdateTime update,
                         Common::PropertyGetDecimal interval)
        : m_Graph(std::move(graph)), m_Loop(loop), m_Update(update), m_Interval(std::move(interval))
    {
    }

    Processor::~Processor() = default;

    void Processor::Awake()
    {
        m_Args = Common::Args(&GetGameObject());
        m_RuntimeData.OnStartup(m_Graph.get());
        // Raised last: until then Tick returns at once, because the arguments and runtime data are
        // not set up.
        m_Awoken = true;
    }

    void Processor::Update()
    {
        switch (m_Update)
        {
            case UpdateTime::EveryFrame: Run(); return;
            case UpdateTime::Interval:
            {
                // Read anew every frame: the interval may change while the graph runs.
                const float interval = static_cast<float>(m_Interval.Get(m_Args));
                // With an interval of 0.5 and a last iteration at 10.0, the first frame at 10.5 or
                // later runs. Run stamps the actual time, so a late frame shifts the ones after
                // it.
                if (Engine::Time::UnscaledTime() >= m_LastUpdateTime + interval) Run();
                return;
            }
            case UpdateTime::Manual: return;
        }
        throw Engine::ArgumentOutOfRange("m_Update", "unknown update time " + std::to_string(static_cast<int32_t>(m_Update)));
    }

    void Processor::OnDestroy()
    {
        if (m_Graph) m_Graph->Abort(*this);
    }

    void Processor::Tick()
    {
        if (!m_Awoken) return;
        if (m_Update == UpdateTime::Manual) Run();
    }

    void Processor::Restart()
    {
        // The abort comes first, while the runtime data still holds the run that is being stopped.
        if (m_Graph) m_Graph->Abort(*this);
        m_RuntimeData.Restart();
        m_GraphStatus = Behavior::Status::Ready;
    }

    void Processor::Run()
    {
        // A handler or a task that asks for another iteration while this one runs gets nothing, rather
        // than a graph ticked inside its own tick.
        if (m_Iterating)
        {
            EventReentryIgnored.Invoke();
            return;
        }
        IterationScope scope(m_Iterating);

        EventBeforeIteration.Invoke();
        // Stamped before the graph and the loop mode are looked at, so an iteration that ticks
        // nothing still counts for the interval.
        m_LastUpdateTime = Engine::Time::UnscaledTime();
        if (!m_Graph) return;

        if (IsFinished(m_GraphStatus))
        {
            switch (m_Loop)
            {
                // A graph left finished raises EventBeforeIteration and no other event of the
                // iteration.
                case UpdateLoop::Never: return;
                case UpdateLoop::Forever: Restart(); break;
                default:
                    throw Engine::ArgumentOutOfRange("m_Loop", "unknown update loop " + std::to_string(static_cast<int32_t>(m_Loop)));
            }
        }

        // Running means the graph continues, so there is no new start. A graph that ends within
        // its first tick raises start, after-iteration and finish in this one call.
        if (m_GraphStatus != Behavior::Status::Running) EventStart.Invoke();
        m_GraphStatus = m_Graph->Run(*this);
        EventAfterIteration.Invoke();
        if (m_GraphStatus != Behavior::Status::Running) EventFinish.Invoke();
    }

    void Processor::Serialize(Engine::Archive& ar)
    {
        ar("m_Graph", m_Graph);
        ar("m_Loop", m_Loop);
        ar("m_Update", m_Update);
        ar("m_Interval", m_Interval);
        ar("m_RuntimeData", m_RuntimeData);
    }
}
