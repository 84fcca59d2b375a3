/*
 * Checks the containers that hold variables, by name and by index, and the local and global
 * variables built on them. The plain lists are tested directly for access, conversion, copying and
 * odd indices. The local and global forms are then read from JSON, where a bad document must raise
 * an error that says what is wrong. Value types have to be registered first, because lists create
 * items from a type identifier and stored values name their class.
 */
#include "Framework/Variables/GlobalListVariables.h"
#include "Framework/Variables/GlobalNameVariables.h"
#include "Framework/Variables/IndexList.h"
#include "Framework/Variables/LocalListVariables.h"
#include "Framework/Variables/LocalNameVariables.h"
#include "Framework/Variables/NameList.h"
#include "Framework/Variables/RegisterVariables.h"
#include "Framework/Variables/Values.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime::Variables;

    class VariableListTest : public ::testing::Test
    {
    protected:
        // Runs before each test, so every list below can rely on the built-in types whichever test
        // comes first.
        void SetUp() override { RegisterVariables(); }
    };

    // Writing goes through the stored value, so a variable keeps its type and converts what it is
    // given. Set reports whether the name was found.
    TEST_F(VariableListTest, NamedVariablesReadAndWriteByNameAndIgnoreUnknownNames)
    {
        NameList list;
        list.Add("speed", std::make_unique<ValueNumber>(2.5));
        list.Add("title", std::make_unique<ValueString>("Duel"));

        EXPECT_TRUE(list.Get("speed") == DynamicValue(2.5));
        EXPECT_TRUE(list.Set("speed", true));
        EXPECT_TRUE(list.Get("speed") == DynamicValue(1.0)) << "the number variable converts the truth value";
        EXPECT_TRUE(list.Set("title", 3));
        EXPECT_TRUE(list.Get("title") == DynamicValue("3"));

        EXPECT_TRUE(list.Get("Speed").IsNone()) << "names are compared exactly";
        EXPECT_FALSE(list.Set("missing", 1));
        EXPECT_EQ(list.Count(), 2u);
        // The title is built from the current content: after true was converted to 1, it reads
        // "speed: 1" and no longer 2.5.
        EXPECT_EQ(list.Find("speed")->Title(), "speed: 1");

        // A duplicate name or a null value is a caller's mistake and throws, whereas reading or
        // writing an unknown name is answered quietly with none or false.
        EXPECT_THROW(list.Add("speed", std::make_unique<ValueNumber>()), Engine::ArgumentError);
        EXPECT_THROW(list.Add("empty", nullptr), Engine::ArgumentError);
    }

    // Copy has to duplicate the values themselves. If both lists shared them, writing 9 through
    // the copy would also change the 2.5 in the original.
    TEST_F(VariableListTest, CopiesOfANameListAreIndependent)
    {
        NameList list;
        list.Add("speed", std::make_unique<ValueNumber>(2.5));
        NameList copy = list.Copy();
        copy.Set("speed", 9);
        EXPECT_TRUE(list.Get("speed") == DynamicValue(2.5));
        EXPECT_TRUE(copy.Get("speed") == DynamicValue(9));
    }

    TEST_F(VariableListTest, ListsMakeItemsOfTheirTypeAndIgnoreIndicesPastEitherEnd)
    {
        // The list takes its item type from the identifier, and each added item is converted to
        // it. The contents grow as [1], then [1, 0] since the text is no number, then [5, 1, 0],
        // and finally [5, 1, 0, 7] because index 99 is past the end and appends.
        IndexList list("number");
        list.Push(1);
        list.Push("not a number");
        list.Insert(0, 5);
        list.Insert(99, 7);
        ASSERT_EQ(list.Count(), 4);
        std::vector<std::string> items;
        for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list.Get(i).ToString());
        EXPECT_EQ(items, (std::vector<std::string>{"5", "1", "0", "7"}));

        EXPECT_TRUE(list.Get(-1).IsNone());
        // With four items the last valid index is 3, so 4 is the first one past the end.
        EXPECT_TRUE(list.Get(4).IsNone());
        EXPECT_FALSE(list.Set(4, 1));
        EXPECT_FALSE(list.Remove(-1));
        EXPECT_TRUE(list.Remove(0));
        // Removing the 5 at the front moves the later items down by one, which brings the 1 to
        // index 0.
        EXPECT_TRUE(list.Get(0) == DynamicValue(1));

        // An unknown type is accepted at construction and only fails once an item has to be made.
        // The failed Push leaves the list empty.
        IndexList unknown("no-such-type");
        EXPECT_THROW(unknown.Push(1), Engine::InvalidOperation);
        EXPECT_EQ(unknown.Count(), 0);
    }

    TEST_F(VariableListTest, LocalNameVariablesLoadFromTheirStoredForm)
    {
        LocalNameVariables variables;
        Engine::FromJson(Engine::ParseJson(R"({"m_List": [
            {"m_Name": "speed", "m_Value": {"$type": "ValueNumber", "m_Value": 2.5}},
            {"m_Name": "alive", "m_Value": {"$type": "ValueBool", "m_Value": true}}]})"),
                         variables, "Scenes/Arena.json");
        EXPECT_TRUE(variables.Get("speed") == DynamicValue(2.5));
        EXPECT_TRUE(variables.Get("alive") == DynamicValue(true));

        // Writing back must keep the class name beside each value, since reading uses it to choose
        // which class to create.
        nlohmann::json out = Engine::ToJson(variables);
        EXPECT_EQ(out["m_List"][0]["m_Value"]["$type"], "ValueNumber");
    }

    TEST_F(VariableListTest, MalformedVariablesFailNamingTheFileAndField)
    {
        struct Case
        {
            std::string Json;
            // Text the error message has to contain: the duplicate name, the path of the faulty
            // field, or the unknown class name.
            std::string Mentions;
        };
        const std::vector<Case> cases = {
            {R"({"m_List": [{"m_Name": "a", "m_Value": {"$type": "ValueNumber"}},
                            {"m_Name": "a", "m_Value": {"$type": "ValueBool"}}]})",
             "two variables are named 'a'"},
            {R"({"m_List": [{"m_Name": "a"}]})", "/m_List/0"},
            {R"({"m_List": [{"m_Name": "a", "m_Value": {"$type": "NoSuchValue"}}]})", "NoSuchValue"},
            {R"({"m_List": [{"m_Name": "a", "m_Value": {"$type": "ValueNumber", "m_Value": "x"}}]})", "/m_List/0/m_Value/m_Value"},
        };
        for (const Case& c : cases)
        {
            // A new target for each case, so nothing from an earlier failed read can influence the
            // next.
            LocalNameVariables variables;
            try
            {
                Engine::FromJson(Engine::ParseJson(c.Json), variables, "Scenes/Arena.json");
                // Reached only if the read did not throw. It records a failure without leaving the
                // test, so the remaining cases still run.
                ADD_FAILURE() << "read " << c.Json;
            }
            catch (const Engine::SerializationError& error)
            {
                const std::string message = error.what();
                EXPECT_NE(message.find("Scenes/Arena.json"), std::string::npos) << message;
                EXPECT_NE(message.find(c.Mentions), std::string::npos) << message;
            }
        }
    }

    // The declared type identifier binds the stored items too: a list of numbers is read, while
    // one with a string among them is rejected instead of converted.
    TEST_F(VariableListTest, ListVariablesRefuseStoredItemsOfAnotherType)
    {
        LocalListVariables good;
        Engine::FromJson(Engine::ParseJson(R"({"m_TypeID": "number", "m_Source": [
            {"$type": "ValueNumber", "m_Value": 1}, {"$type": "ValueNumber", "m_Value": 2}]})"),
                         good);
        EXPECT_EQ(good.Count(), 2);
        EXPECT_TRUE(good.Get(1) == DynamicValue(2));

        GlobalListVariables bad;
        try
        {
            Engine::FromJson(Engine::ParseJson(R"({"m_TypeID": "number", "m_Source": [
                {"$type": "ValueNumber", "m_Value": 1}, {"$type": "ValueString", "m_Value": "x"}]})"),
                             bad, "Variables/Scores.json");
            ADD_FAILURE() << "a string in a number list was read";
        }
        catch (const Engine::SerializationError& error)
        {
            // Item numbers in the message start at zero, so "item 1" is the second entry, the
            // string. Both the found and the declared type are named.
            EXPECT_NE(std::string(error.what()).find("item 1 is a 'string' in a list of 'number'"), std::string::npos)
                << error.what();
        }
    }

    TEST_F(VariableListTest, GlobalNameVariablesKeepWritesInTheSharedAsset)
    {
        auto globals = std::make_shared<GlobalNameVariables>("Globals");
        globals->Add("score", std::make_unique<ValueNumber>());
        // A second pointer to the same asset, not a copy, so the score of 10 written through the
        // first must show through this one.
        std::shared_ptr<GlobalNameVariables> other = globals;
        globals->Set("score", 10);
        EXPECT_TRUE(other->Get("score") == DynamicValue(10));
    }
}
