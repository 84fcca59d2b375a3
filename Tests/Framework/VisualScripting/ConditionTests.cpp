/*
 * Checks single conditions and the list that combines them. The test condition writes its label to
 * the shared journal when it runs and returns a preset answer, so the tests can compare both the
 * result and which conditions were really asked. The list is an ordered "and" that stops at the
 * first failure. The last test stores a list as JSON, reads it back and checks that a failed read
 * changes nothing.
 */
#include "Tests/Framework/VisualScripting/ScriptingFixture.h"

#include "Framework/VisualScripting/ConditionList.h"

#include "Engine/Serialization/SerializationError.h"

#include <nlohmann/json.hpp>

namespace Veltrane::Runtime::VisualScripting::Testing
{
    namespace
    {
        using ConditionTest = ScriptingTest;
        using Lines = std::vector<std::string>;

        // Returns the base type, so answers can go straight into the vectors the list is built
        // from.
        std::unique_ptr<Condition> Answer(const std::string& label, bool answer)
        {
            return std::make_unique<ConditionAnswer>(label, answer);
        }

        ConditionList ListOf(std::vector<std::unique_ptr<Condition>> items) { return ConditionList(std::move(items)); }
    }

    // Check wraps the condition's own run: it applies the negation to the answer, and passes a
    // disabled condition without running it.
    TEST_F(ConditionTest, CheckNegatesTheRunAndADisabledConditionHoldsWithoutRunning)
    {
        struct Case
        {
            bool Enabled;
            bool Negated;
            bool RunAnswer;
            bool Expected;
            // Whether the condition's own code should be reached, seen as one journal entry or
            // none.
            bool Runs;
        };
        // The first four rows pair both answers with both negation settings. The disabled rows all
        // expect true, even with negation on, so negation applies to a real answer and not to the
        // pass given for being disabled.
        const Case cases[] = {
            {true, false, true, true, true},   {true, false, false, false, true},
            {true, true, true, false, true},   {true, true, false, true, true},
            {false, false, false, true, false}, {false, true, true, true, false},
            {false, true, false, true, false},
        };
        for (const Case& c : cases)
        {
            // The journal is shared between cases, so it is cleared to make the size check count
            // this case alone.
            Journal().clear();
            ConditionAnswer condition("run", c.RunAnswer);
            condition.SetEnabled(c.Enabled);
            condition.SetNegated(c.Negated);
            SCOPED_TRACE(testing::Message() << "enabled " << c.Enabled << " negated " << c.Negated << " run " << c.RunAnswer);
            EXPECT_EQ(condition.Check(Common::Args()), c.Expected);
            EXPECT_EQ(Journal().size(), c.Runs ? 1u : 0u);
        }
    }

    TEST_F(ConditionTest, ListHoldsWhenEveryConditionHoldsCheckingInOrderUpToTheFirstFailure)
    {
        struct Case
        {
            const char* Name;
            std::vector<std::pair<std::string, bool>> Conditions;
            bool Expected;
            // Labels expected in the journal. For a true, b false, c true it is a and b: the
            // failing condition is itself recorded, and those after it are not.
            Lines Ran;
        };
        const Case cases[] = {
            {"empty", {}, true, {}},
            {"all hold", {{"a", true}, {"b", true}, {"c", true}}, true, {"a", "b", "c"}},
            {"middle fails", {{"a", true}, {"b", false}, {"c", true}}, false, {"a", "b"}},
            {"first fails", {{"a", false}, {"b", true}}, false, {"a"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal().clear();
            std::vector<std::unique_ptr<Condition>> items;
            // Builds the conditions anew for each case, since the list takes ownership of what it
            // is given.
            for (const auto& [label, answer] : c.Conditions) items.push_back(Answer(label, answer));
            ConditionList list = ListOf(std::move(items));
            EXPECT_EQ(list.Check(Common::Args()), c.Expected);
            EXPECT_EQ(Journal(), c.Ran);
        }
    }

    TEST_F(ConditionTest, ListIsEvaluatedAfreshOnEveryCallAndSkipsEmptySlotsAndDisabledConditions)
    {
        std::vector<std::unique_ptr<Condition>> items;
        items.push_back(Answer("a", true));
        items.push_back(nullptr);
        // Answers false, so the list could not hold if this condition were run. Its label is also
        // missing from the expected journal.
        auto disabled = std::make_unique<ConditionAnswer>("off", false);
        disabled->SetEnabled(false);
        items.push_back(std::move(disabled));
        items.push_back(Answer("b", true));
        ConditionList list = ListOf(std::move(items));
        // The empty slot and the disabled condition keep their places, which puts "b" at index 3.
        // The list owns the condition, and this pointer is only valid while the list keeps it.
        auto* b = static_cast<ConditionAnswer*>(list.Get(3));

        EXPECT_TRUE(list.Check(Common::Args()));
        // Changing the answer between calls would go unnoticed if the list remembered its earlier
        // result.
        b->m_Answer = false;
        EXPECT_FALSE(list.Check(Common::Args()));
        b->m_Answer = true;
        EXPECT_TRUE(list.Check(Common::Args()));
        // Two labels for each of the three checks. "a" is asked again each time, also after the
        // check that failed.
        EXPECT_EQ(Journal(), (Lines{"a", "b", "a", "b", "a", "b"}));
    }

    TEST_F(ConditionTest, ListReadsAndWritesItsConditionsByClassName)
    {
        // One condition with its class name and fields, followed by a null for an empty slot. Both
        // have to survive reading and writing in their places.
        const nlohmann::json stored = {
            {"m_Conditions",
             {{{"$type", "TestConditionAnswer"}, {"m_IsEnabled", true}, {"m_IsNegated", true}, {"m_Label", "x"}, {"m_Answer", true}},
              nullptr}}};
        ConditionList list;
        Engine::FromJson(stored, list, "Scene.json");
        ASSERT_EQ(list.Length(), 2u);
        // The stored answer is true and the stored negation turns it into false, so a reader that
        // dropped the negation would make the list hold.
        EXPECT_FALSE(list.Check(Common::Args())) << "the stored negation applies";
        EXPECT_EQ(list.Get(1), nullptr);
        EXPECT_EQ(Engine::ToJson(list), stored);

        const nlohmann::json unknown = {{"m_Conditions", {{{"$type", "NoSuchCondition"}}}}};
        // Starts from a list with two entries, so that a partial read or a clearing before the
        // failure would show in its length.
        ConditionList untouched = list;
        try
        {
            Engine::FromJson(unknown, untouched, "Scene.json");
            // Unlike ADD_FAILURE this leaves the test at once, so the checks after the try block
            // are skipped when nothing was thrown.
            FAIL() << "an unknown class was read";
        }
        catch (const Engine::SerializationError& error)
        {
            EXPECT_NE(std::string(error.what()).find("Scene.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("/m_Conditions/0"), std::string::npos) << error.what();
        }
        EXPECT_EQ(untouched.Length(), 2u) << "a failed read leaves the list as it was";
    }
}
