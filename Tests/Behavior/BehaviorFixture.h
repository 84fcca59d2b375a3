#pragma once

#include "Behavior/Runtime/Assets/BehaviorTree.h"
#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Assets/StateMachine.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"
#include "Behavior/Runtime/RegisterBehavior.h"

#include "Framework/Common/Args.h"
#include "Framework/VisualScripting/Condition.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    using Journal = std::shared_ptr<std::vector<std::string>>;
    inline Journal MakeJournal() { return std::make_shared<std::vector<std::string>>(); }

    // Writes a line into a journal and completes at once.
    class Note : public VisualScripting::Instruction
    {
    public:
        Note(Journal journal, std::string text) : m_Journal(std::move(journal)), m_Text(std::move(text)) {}
        Engine::Task Run(Common::Args) override
        {
            m_Journal->push_back(m_Text);
            return Completed();
        }

    private:
        Journal m_Journal;
        std::string m_Text;
    };

    // Waits the given number of scheduler pumps.
    class WaitFrames : public VisualScripting::Instruction
    {
    public:
        explicit WaitFrames(int frames) : m_Frames(frames) {}
        Engine::Task Run(Common::Args) override { return Wait(m_Frames); }

    private:
        static Engine::Task Wait(int frames)
        {
            for (int i = 0; i < frames; ++i) co_await Engine::Yield();
        }

        int m_Frames;
    };

    // Throws from its start, which faults the list that runs it.
    class Explode : public VisualScripting::Instruction
    {
    public:
        Engine::Task Run(Common::Args) override { throw std::runtime_error("the instruction failed"); }
    };

    // Answers a flag the test flips.
    class Flag : public VisualScripting::Condition
    {
    public:
        explicit Flag(std::shared_ptr<bool> value) : m_Value(std::move(value)) {}

    protected:
        bool Run(const Common::Args&) const override { return *m_Value; }

    private:
        std::shared_ptr<bool> m_Value;
    };

    // A list of the given instructions.
    template <class... T>
    VisualScripting::InstructionList List(std::unique_ptr<T>... instructions)
    {
        VisualScripting::InstructionList list;
        (list.Add(std::move(instructions)), ...);
        return list;
    }

    // A behavior-tree leaf that answers what the test tells it and counts what happens to it.
    class ScriptedNode : public TNodeBehaviorTree
    {
    public:
        Status Answer = Status::Success;
        int Updates = 0;
        int Cancels = 0;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName("test:scripted"); }
        void Cancel(Processor& processor, Graph& graph) override
        {
            ++Cancels;
            TNodeBehaviorTree::Cancel(processor, graph);
        }

    protected:
        ScriptedNode() = default;
        friend struct Behavior::NodeFactory;

        Status Update(Processor&, Graph&) override
        {
            ++Updates;
            return Answer;
        }
        Behavior::Ports::InputList CreateInputs() const override
        {
            Behavior::Ports::InputList inputs;
            inputs.push_back(std::make_unique<InputPortBehaviorTreeDefault>());
            return inputs;
        }
    };

    // Wires the output `output` of `from` to the first input of `to`.
    inline void Wire(TNode& from, TNode& to, size_t output = 0)
    {
        from.Ports().Outputs().at(output)->Connections().push_back(to.Ports().Inputs().front()->Id());
    }

    template <class TGraph>
    class GraphBuilder
    {
    public:
        GraphBuilder() : m_Graph(std::make_shared<TGraph>()) {}

        template <class T>
        T& Add()
        {
            std::unique_ptr<T> node = NodeFactory::Create<T>();
            T& ref = *node;
            m_Graph->Nodes().push_back(std::move(node));
            return ref;
        }

        TGraph& operator*() const { return *m_Graph; }
        TGraph* operator->() const { return m_Graph.get(); }
        const std::shared_ptr<TGraph>& Shared() const { return m_Graph; }

    private:
        std::shared_ptr<TGraph> m_Graph;
    };

    // The texts the scene recorded in the category "behavior" (what the processor traces write).
    inline std::vector<std::string> BehaviorLines(const Engine::Scene& scene)
    {
        std::vector<std::string> lines;
        for (const Engine::SceneRecord& record : scene.Records())
            if (record.Category == "behavior") lines.push_back(record.Text);
        return lines;
    }

    // A scene with processors on fresh objects; each test starts from time zero.
    class BehaviorTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite() { RegisterBehavior(); }

        Processor& MakeProcessor(std::shared_ptr<Graph> graph, UpdateLoop loop = UpdateLoop::Forever,
                                 UpdateTime update = UpdateTime::EveryFrame, std::string name = "Agent")
        {
            return m_Scene.CreateGameObject(std::move(name)).AddComponent<Processor>(std::move(graph), loop, update);
        }

        // A processor that only runs when the test runs a graph with it.
        Processor& Bare() { return MakeProcessor(nullptr, UpdateLoop::Never, UpdateTime::Manual, "Bare"); }

        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) m_Scene.Step(FRAME);
        }

        Engine::Scene m_Scene;
    };
}
