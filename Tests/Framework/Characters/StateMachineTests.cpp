/*
 * Pins down the order in which a state machine calls exit, enter and update, above all when a
 * state asks for another change from inside its own enter or exit. Each state writes its calls
 * into a shared journal and can run a hook from its enter or exit; the tests install hooks that
 * change the machine and compare the nested order.
 */
#include "Framework/Characters/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        class JournalState : public TState
        {
        public:
            JournalState(std::string name, std::vector<std::string>& journal) : m_Name(std::move(name)), m_Journal(&journal) {}

            // The hook runs between the two entries, so whatever a nested change writes appears
            // between them. If that change left this state, the closing entry gets " (left)".
            void WhenEnter(TStateMachine& machine) override
            {
                TState::WhenEnter(machine);
                m_Journal->push_back("enter " + m_Name);
                if (OnEnter) OnEnter(machine);
                m_Journal->push_back("entered " + m_Name + (machine.IsCurrent(this) ? "" : " (left)"));
            }
            void WhenExit(TStateMachine& machine) override
            {
                TState::WhenExit(machine);
                m_Journal->push_back("exit " + m_Name);
                if (OnExit) OnExit(machine);
            }
            void WhenUpdate(TStateMachine& machine) override
            {
                TState::WhenUpdate(machine);
                m_Journal->push_back("update " + m_Name);
            }

            std::function<void(TStateMachine&)> OnEnter;
            std::function<void(TStateMachine&)> OnExit;

        private:
            std::string m_Name;
            std::vector<std::string>* m_Journal;
        };

        struct Machine : ::testing::Test
        {
            // Declared before the states, which keep its address.
            std::vector<std::string> journal;
            JournalState a{"A", journal};
            JournalState b{"B", journal};
            JournalState c{"C", journal};
            TStateMachine machine;
        };

        TEST_F(Machine, ChangingExitsTheCurrentStateAndEntersTheNewOneEvenWhenTheyAreTheSame)
        {
            EXPECT_EQ(machine.Current(), nullptr);
            // With no current state an update does nothing, so the journal starts at the first
            // enter.
            machine.Update();
            machine.Change(&a);
            machine.Change(&a);
            machine.Update();
            machine.Change(&b);
            machine.Change(nullptr);
            EXPECT_EQ(machine.Current(), nullptr);
            EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "entered A", "exit A", "enter A", "entered A", "update A",
                                                          "exit A", "enter B", "entered B", "exit B"}));
        }

        TEST_F(Machine, AChangeInsideAnEnterIsAnOrdinaryChangeOfTheStateBeingEntered)
        {
            machine.Change(&c);
            journal.clear();
            // The nested change finds A already current, so it exits A and enters B in full before
            // A's enter resumes and finds itself left.
            a.OnEnter = [&](TStateMachine& m) { m.Change(&b); };
            machine.Change(&a);
            EXPECT_EQ(machine.Current(), &b);
            EXPECT_EQ(journal, (std::vector<std::string>{"exit C", "enter A", "exit A", "enter B", "entered B", "entered A (left)"}));

            // A state that re-enters itself once restarts inside its own enter.
            journal.clear();
            int entries = 0;
            // The count stops the recursion: the second entry asks for no change. Both enters then
            // finish with B current, so neither closing entry says left.
            b.OnEnter = [&](TStateMachine& m) {
                if (++entries == 1) m.Change(&b);
            };
            machine.Change(&b);
            EXPECT_EQ(machine.Current(), &b);
            EXPECT_EQ(journal, (std::vector<std::string>{"exit B", "enter B", "exit B", "enter B", "entered B", "entered B"}));
        }

        TEST_F(Machine, AChangeInsideAnExitIsExitedAgainSoTheOuterChangeHasTheLastWord)
        {
            machine.Change(&a);
            journal.clear();
            // A is no longer current when its exit runs, so the nested change enters C without
            // exiting A again. The outer change then finds C current and exits it before entering
            // B.
            a.OnExit = [&](TStateMachine& m) {
                EXPECT_EQ(m.Current(), nullptr) << "no state is current while one exits";
                m.Change(&c);
            };
            machine.Change(&b);
            EXPECT_EQ(machine.Current(), &b);
            EXPECT_EQ(journal, (std::vector<std::string>{"exit A", "enter C", "entered C", "exit C", "enter B", "entered B"}));
        }
    }
}
