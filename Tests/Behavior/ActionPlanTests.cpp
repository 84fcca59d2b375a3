#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Classes/Beliefs/Belief.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Beliefs/Plan.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanRoot.h"
#include "Behavior/Runtime/Classes/Thoughts/Thought.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanConditions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskSubgraph.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/ActionPlanPorts.h"
#include "Behavior/Runtime/VisualScripting/InstructionActionPlanGoal.h"

#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using Effects = std::vector<std::pair<const char*, bool>>;

        class ActionPlanTest : public BehaviorTest
        {
        public:
            ActionPlanTest() { m_Plan.Add<NodeActionPlanRoot>(); }

            // A task of the given cost whose pre-conditions and post-conditions nodes hold the given
            // beliefs (no node, and no wire, for an empty list); its list notes its name, then waits.
            NodeActionPlanTaskInstructions& Task(const std::string& name, double cost, const Effects& needs,
                                                 const Effects& sets, int frames = 0)
            {
                NodeActionPlanTaskInstructions& task = m_Plan.Add<NodeActionPlanTaskInstructions>();
                task.SetName(name);
                task.SetCost(Common::PropertyGetDecimal(cost));
                task.Instructions().Add(std::make_unique<Note>(m_Journal, name));
                if (frames > 0) task.Instructions().Add(std::make_unique<WaitFrames>(frames));
                if (!needs.empty())
                {
                    auto& pre = m_Plan.Add<NodeActionPlanPreConditions>();
                    for (const auto& [belief, value] : needs) pre.EditBeliefs().Add(std::make_unique<Belief>(belief, value));
                    Wire(task, pre, TNodeActionPlanTask::PORT_PRE_CONDITIONS);
                }
                if (!sets.empty())
                {
                    auto& post = m_Plan.Add<NodeActionPlanPostConditions>();
                    for (const auto& [belief, value] : sets) post.EditBeliefs().Add(std::make_unique<Belief>(belief, value));
                    Wire(task, post, TNodeActionPlanTask::PORT_POST_CONDITIONS);
                }
                return task;
            }

            void Thinks(const std::string& name, bool value)
            {
                m_Plan->GetThoughts().Add(std::make_unique<Thought>(name, Common::PropertyGetBool(value)));
            }

            // Names of the tasks in a plan.
            std::vector<std::string> Names(const Plan& plan) const
            {
                std::vector<std::string> names;
                for (const Engine::IdString& id : plan.Sequence)
                    names.push_back(dynamic_cast<const TNodeActionPlanTask&>(*m_Plan->GetFromNodeId(id)).Name());
                return names;
            }

            GraphBuilder<ActionPlan> m_Plan;
            Journal m_Journal = MakeJournal();
        };
    }

    TEST_F(ActionPlanTest, GoalsKeepAWeightOfAtLeastOneAndTheirPlaceInTheTable)
    {
        EXPECT_EQ(Goal("x", 0.5f).Weight(), 1.0f);
        EXPECT_EQ(Goal("x", 3.0f).Weight(), 3.0f);

        ValueActionPlanRoot value(*m_Plan);
        value.AddGoal(Goal("a", 1.0f));
        value.AddGoal(Goal("b", 1.0f));
        value.AddGoal(Goal("c", 1.0f));
        value.AddGoal(Goal("b", 3.0f)); // replaced in its place
        value.RemoveGoal(Goal("absent", 1.0f));
        value.RemoveGoal(Goal("a", 9.0f));
        value.AddGoal(Goal("d", 2.0f)); // takes a's place
        std::vector<std::string> order;
        for (const Goal& goal : value.Goals()) order.push_back(goal.Name().String() + std::to_string(static_cast<int>(goal.Weight())));
        EXPECT_EQ(order, (std::vector<std::string>{"d2", "b3", "c1"}));
    }

    TEST_F(ActionPlanTest, EachGoalGetsItsCheapestReachableSequence)
    {
        struct Case
        {
            const char* Name;
            std::function<void(ActionPlanTest&)> Build;
            std::vector<std::string> Expected;
            float Cost;
        };
        const Case cases[] = {
            {"the cheaper of two", [](ActionPlanTest& t) { t.Task("A", 1, {}, {{"x", true}}); t.Task("B", 5, {}, {{"x", true}}); }, {"A"}, 1.0f},
            {"the cheaper one is not applicable",
             [](ActionPlanTest& t) { t.Task("A", 1, {{"y", true}}, {{"x", true}}); t.Task("B", 5, {}, {{"x", true}}); }, {"B"}, 5.0f},
            {"a chain", [](ActionPlanTest& t) { t.Task("B", 1, {{"y", true}}, {{"x", true}}); t.Task("A", 1, {}, {{"y", true}}); }, {"A", "B"}, 2.0f},
            {"equal costs keep node order", [](ActionPlanTest& t) { t.Task("A", 2, {}, {{"x", true}}); t.Task("B", 2, {}, {{"x", true}}); }, {"A"}, 2.0f},
            {"no task sets the goal", [](ActionPlanTest& t) { t.Task("A", 1, {}, {{"y", true}}); }, {}, 0.0f},
            {"a goal that already holds still takes the cheapest task that leaves it",
             [](ActionPlanTest& t) { t.Thinks("x", true); t.Task("A", 3, {}, {}); t.Task("B", 1, {}, {{"x", false}}); t.Task("C", 2, {}, {}); }, {"C"}, 2.0f},
            {"negative costs count in the search, the plan's cost stays at 0",
             [](ActionPlanTest& t) { t.Task("A", 1, {}, {{"x", true}}); t.Task("B", -4, {}, {{"x", true}}); }, {"B"}, 0.0f},
        };
        for (const Case& c : cases)
        {
            ActionPlanTest& t = *this;
            m_Plan = GraphBuilder<ActionPlan>();
            m_Plan.Add<NodeActionPlanRoot>();
            c.Build(t);
            Processor& agent = Bare();
            ValueActionPlanRoot value(*m_Plan);
            const Plan plan = value.Plan(agent, *m_Plan, Goal("x", 1.0f), m_Plan->GetThoughts().Meditate(agent));
            EXPECT_EQ(Names(plan), c.Expected) << c.Name;
            EXPECT_EQ(plan.Cost(), c.Cost) << c.Name;
        }
    }

    // The search is exhaustive and reads each applicable task's cost at every visit: the count of reads
    // pins the visit order's size, and the chosen plan its order.
    TEST_F(ActionPlanTest, TheSearchReadsEveryApplicableTasksCostAtEveryVisit)
    {
        // A cost that counts its reads.
        class CountedCost : public Common::PropertyTypeGetDecimal
        {
        public:
            CountedCost(double cost, std::shared_ptr<int> reads) : m_Cost(cost), m_Reads(std::move(reads)) {}
            double Get(const Common::Args&) const override
            {
                ++*m_Reads;
                return m_Cost;
            }
            std::string String() const override { return "counted"; }

        private:
            double m_Cost;
            std::shared_ptr<int> m_Reads;
        };

        struct Case
        {
            int Tasks;
            bool Reachable; // the last task sets the goal
            int Reads;
            std::vector<std::string> Expected;
            float Cost;
        };
        const std::vector<Case> cases = {
            {3, false, 3 + 6 + 6, {}, 0.0f},
            {4, false, 4 + 12 + 24 + 24, {}, 0.0f},
            {3, true, 9, {"T2"}, 3.0f},
            {4, true, 31, {"T3"}, 4.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.Tasks << (c.Reachable ? " reachable" : " unreachable"));
            m_Plan = GraphBuilder<ActionPlan>();
            m_Plan.Add<NodeActionPlanRoot>();
            auto reads = std::make_shared<int>(0);
            for (int i = 0; i < c.Tasks; ++i)
            {
                const std::string name = "T" + std::to_string(i);
                const bool setsGoal = c.Reachable && i == c.Tasks - 1;
                NodeActionPlanTaskInstructions& task = Task(name, 0, {}, {{setsGoal ? "x" : name.c_str(), true}});
                task.SetCost(Common::PropertyGetDecimal(std::make_unique<CountedCost>(i + 1.0, reads)));
            }
            Processor& agent = Bare();
            ValueActionPlanRoot value(*m_Plan);
            const Plan plan = value.Plan(agent, *m_Plan, Goal("x", 1.0f), State());
            EXPECT_EQ(*reads, c.Reads);
            EXPECT_EQ(Names(plan), c.Expected);
            EXPECT_EQ(plan.Cost(), c.Cost);
        }
    }

    TEST_F(ActionPlanTest, AChainsCompleteStateHoldsEveryBeliefItSet)
    {
        Task("A", 1, {}, {{"y", true}});
        Task("B", 1, {{"y", true}}, {{"x", true}});
        Processor& agent = Bare();
        ValueActionPlanRoot value(*m_Plan);
        const Plan plan = value.Plan(agent, *m_Plan, Goal("x", 1.0f), State());
        ASSERT_TRUE(plan.CompleteState.has_value());
        EXPECT_TRUE(plan.CompleteState->Get("x"));
        EXPECT_TRUE(plan.CompleteState->Get("y"));
    }

    TEST_F(ActionPlanTest, TheHeaviestPlanPerUnitOfCostIsChosenAcrossGoals)
    {
        struct Case
        {
            const char* Name;
            float W1;
            float W2;
            bool ThirdUnreachable;
            double Cost;
            std::vector<std::string> Expected;
            float Weight;
        };
        const Case cases[] = {
            {"heavier goal", 1.0f, 4.0f, false, 2.0, {"T2"}, 2.0f},
            {"lighter goal later", 4.0f, 1.0f, false, 2.0, {"T1"}, 2.0f},
            {"equal weights go to the later goal", 2.0f, 2.0f, false, 2.0, {"T2"}, 1.0f},
            {"an unreachable later goal leaves a weighted plan", 1.0f, 1.0f, true, 2.0, {"T2"}, 0.5f},
            {"an unreachable later goal replaces a plan of cost 0", 1.0f, 1.0f, true, 0.0, {}, 0.0f},
        };
        for (const Case& c : cases)
        {
            m_Plan = GraphBuilder<ActionPlan>();
            m_Plan.Add<NodeActionPlanRoot>();
            Task("T1", c.Cost, {}, {{"g1", true}});
            Task("T2", c.Cost, {}, {{"g2", true}});
            Processor& agent = Bare();
            ValueActionPlanRoot value(*m_Plan);
            value.AddGoal(Goal("g1", c.W1));
            value.AddGoal(Goal("g2", c.W2));
            if (c.ThirdUnreachable) value.AddGoal(Goal("never", 1.0f));
            value.Plan(agent, *m_Plan);
            EXPECT_EQ(Names(value.CurrentPlan), c.Expected) << c.Name;
            EXPECT_FLOAT_EQ(value.CurrentPlan.Weight, c.Weight) << c.Name;
        }
    }

    TEST_F(ActionPlanTest, APlanThatAlsoSatisfiesAnotherGoalAddsItsWeight)
    {
        Task("Both", 2, {}, {{"g1", true}, {"g2", true}});
        Processor& agent = Bare();
        ValueActionPlanRoot value(*m_Plan);
        value.AddGoal(Goal("g1", 1.0f));
        value.AddGoal(Goal("g2", 3.0f));
        value.Plan(agent, *m_Plan);
        EXPECT_FLOAT_EQ(value.CurrentPlan.Weight, 2.0f);
    }

    TEST_F(ActionPlanTest, ThoughtsWithoutANameAreSkippedAndTheLaterOfOneNameDecides)
    {
        Thinks("", true);
        Thinks("y", true);
        Thinks("y", false);
        Thinks("z", true);
        const State state = m_Plan->GetThoughts().Meditate(Bare());
        EXPECT_FALSE(state.Get("y"));
        EXPECT_TRUE(state.Get("z"));
        EXPECT_EQ(state.Names().size(), 1u);
    }

    TEST_F(ActionPlanTest, TheRootRunsThePlansTasksInOrderAndStartsTheNextInTheSameIteration)
    {
        Task("B", 1, {{"y", true}}, {{"x", true}}, 1);
        Task("A", 1, {}, {{"y", true}}, 2);
        Processor& agent = MakeProcessor(m_Plan.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        m_Plan->AddGoal(Goal("x", 1.0f), agent);

        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Running);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A"}));
        Step();
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Running);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A"}));
        Step();
        agent.Tick(); // A's list has ended: A succeeds and B starts in this iteration
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(agent.Status(), Status::Running);
        Step();
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Success);
    }

    TEST_F(ActionPlanTest, FailuresOfThePlanFailTheRoot)
    {
        struct Case
        {
            const char* Name;
            bool AddGoal;
            bool ConditionsHold;
        };
        const Case cases[] = {{"no goals", false, true}, {"the task's conditions fail", true, false}};
        for (const Case& c : cases)
        {
            m_Plan = GraphBuilder<ActionPlan>();
            m_Plan.Add<NodeActionPlanRoot>();
            NodeActionPlanTaskInstructions& task = Task("A", 1, {}, {{"x", true}});
            task.Conditions().Add(std::make_unique<Flag>(std::make_shared<bool>(c.ConditionsHold)));
            Processor& agent = MakeProcessor(m_Plan.Shared(), UpdateLoop::Forever, UpdateTime::Manual);
            if (c.AddGoal) m_Plan->AddGoal(Goal("x", 1.0f), agent);
            agent.Tick();
            EXPECT_EQ(agent.Status(), Status::Failure) << c.Name;
            agent.Tick();
            EXPECT_EQ(agent.Status(), Status::Failure) << c.Name;
        }
    }

    TEST_F(ActionPlanTest, ANewAssetHasARootAndAnUnwiredTaskAndFailsWithoutGoals)
    {
        ActionPlan plan;
        plan.Reset();
        ASSERT_EQ(plan.Nodes().size(), 2u);
        EXPECT_NE(dynamic_cast<NodeActionPlanRoot*>(plan.Nodes()[0].get()), nullptr);
        EXPECT_EQ(plan.Nodes()[0]->Position(), ActionPlan::ROOT_POSITION);
        const auto& task = dynamic_cast<const NodeActionPlanTaskInstructions&>(*plan.Nodes()[1]);
        EXPECT_EQ(task.Name(), "My State");
        EXPECT_EQ(task.Position(), ActionPlan::TASK_POSITION);
        EXPECT_TRUE(task.Ports().Outputs()[0]->Connections().empty());
        EXPECT_EQ(plan.Run(Bare()), Status::Failure);
    }

    TEST_F(ActionPlanTest, ConditionPortsAcceptOnlyTheirOwnKind)
    {
        InputPortActionPlanPreConditions pre;
        InputPortActionPlanPostConditions post;
        const std::type_index preOut = typeid(OutputPortActionPlanPreConditions);
        const std::type_index postOut = typeid(OutputPortActionPlanPostConditions);
        EXPECT_EQ(pre.AcceptTypes(), std::vector<std::type_index>{preOut});
        EXPECT_EQ(post.AcceptTypes(), std::vector<std::type_index>{postOut});
        OutputPortActionPlanPreConditions preOutput;
        OutputPortActionPlanPostConditions postOutput;
        EXPECT_TRUE(pre.CanConnectFrom(&preOutput));
        EXPECT_FALSE(post.CanConnectFrom(&preOutput));
        EXPECT_FALSE(pre.CanConnectFrom(&postOutput));
        EXPECT_TRUE(post.CanConnectFrom(&postOutput));
    }

    TEST_F(ActionPlanTest, GoalInstructionsReachThePlannerThroughTheAsset)
    {
        Task("A", 1, {}, {{"x", true}}, 5);
        Processor& agent = MakeProcessor(m_Plan.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        const Common::Args args(&agent.GetGameObject());

        InstructionActionPlanAddGoal add;
        add.SetActionPlan(m_Plan.Shared());
        add.SetProcessor(Common::GetGameObjectSelf::Create());
        add.SetName("x");
        add.SetWeight(Common::PropertyGetDecimal(0.3));
        EXPECT_TRUE(add.Run(args).IsCompletedSuccessfully());
        auto value = m_Plan->Nodes()[0]->GetValue<ValueActionPlanRoot>(agent);
        ASSERT_NE(value, nullptr);
        ASSERT_EQ(value->Goals().size(), 1u);
        EXPECT_EQ(value->Goals()[0].Weight(), 1.0f);

        InstructionActionPlanRemoveGoal removeNothing;
        removeNothing.SetActionPlan(m_Plan.Shared());
        removeNothing.SetProcessor(Common::GetGameObjectSelf::Create());
        removeNothing.Run(args);
        EXPECT_EQ(value->Goals().size(), 1u);

        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Running);
        // Removing the goal while its plan runs does not stop the plan.
        InstructionActionPlanRemoveGoal remove;
        remove.SetActionPlan(m_Plan.Shared());
        remove.SetProcessor(Common::GetGameObjectSelf::Create());
        remove.SetName("x");
        remove.Run(args);
        EXPECT_TRUE(value->Goals().empty());
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Running);

        InstructionActionPlanAddGoal withoutPlan;
        withoutPlan.SetProcessor(Common::GetGameObjectSelf::Create());
        withoutPlan.SetName("y");
        EXPECT_TRUE(withoutPlan.Run(args).IsCompletedSuccessfully());
        EXPECT_EQ(add.Title(), "Add Goal to " + Graph::NameOf(m_Plan.Shared().get()) + " = x");
        EXPECT_EQ(withoutPlan.Title(), "Add Goal to (none) = y");
    }
}

namespace Veltrane::Runtime::Behavior::Testing
{
    TEST_F(ActionPlanTest, ACancelledTaskFailsAndItsListStaysStoppedAcrossARestart)
    {
        NodeActionPlanTaskInstructions& task = Task("A", 1, {}, {{"x", true}}, 2);
        task.Instructions().Add(std::make_unique<Note>(m_Journal, "A after wait"));
        Processor& agent = MakeProcessor(m_Plan.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        m_Plan->AddGoal(Goal("x", 1.0f), agent);
        agent.Tick();
        task.Cancel(agent, *m_Plan);
        EXPECT_EQ(task.GetStatus(agent), Status::Failure);
        agent.Restart();
        Step(4);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A"}));
    }

    TEST_F(ActionPlanTest, AbortingTheGraphFailsARunningRootAndCancelsItsRunningTask)
    {
        Task("A", 1, {}, {{"x", true}}, 2);
        auto& task = dynamic_cast<NodeActionPlanTaskInstructions&>(*m_Plan->Nodes()[1]);
        task.Instructions().Add(std::make_unique<Note>(m_Journal, "A after wait"));
        Processor& agent = MakeProcessor(m_Plan.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        m_Plan->AddGoal(Goal("x", 1.0f), agent);
        agent.Tick();
        m_Plan->Abort(agent);
        EXPECT_EQ(m_Plan->Nodes()[0]->GetStatus(agent), Status::Failure);
        EXPECT_EQ(task.GetStatus(agent), Status::Failure);
        Step(4);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A"})) << "the list stops before its next instruction";
    }
}
