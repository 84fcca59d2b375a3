/*
 * Registers sample instruction classes with catalogue entries and checks how those entries come
 * back: from the type record, from a node's title and from the JSON listing. RegisterNode joins a
 * class, its base and a name in the process-wide type registry, and CatalogueJson later reads that
 * registry. Because the registry outlives a single test, both tests that need the sample register
 * it with the same entry, and the order they run in does not matter. Version encoding is checked
 * on its own, without the registry.
 */
#include "Framework/Common/Catalogue.h"

#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltrane::Runtime::Common::Testing
{
    namespace
    {
        class InstructionCatalogueSample : public VisualScripting::Instruction
        {
        public:
            Engine::Task Run(Args) override { return Completed(); }
        };

        // Registration of this class is refused below, so it serves both as the rival for a taken
        // name and as a class without a catalogue title.
        class InstructionCatalogueOther : public VisualScripting::Instruction
        {
        public:
            Engine::Task Run(Args) override { return Completed(); }
        };

        // Shared by the tests so that whichever registers first leaves the same entry behind.
        const CatalogueEntry SAMPLE = {
            .Title = "Sample Instruction",
            .Category = "Tests/Sample Instruction",
            .Description = "Does nothing, for the catalogue",
            .Keywords = {"Sample", "Test"},
            .Parameters = {{"Character", "The Character reference"}, {"Key", "The Input key value"}},
            .Version = {1, 0, 3},
            .Icon = {"IconTimer", ThemeColor::Blue, IconOverlay::Plus},
            .Example = "Use it in tests",
            .HideLabels = true,
        };

        // The result points into the given catalogue and is valid only as long as that JSON value
        // is alive and unchanged. Null means that no entry has the name.
        const nlohmann::json* Find(const nlohmann::json& catalogue, const std::string& name)
        {
            for (const nlohmann::json& entry : catalogue)
                if (entry["Name"] == name) return &entry;
            return nullptr;
        }
    }

    TEST(Catalogue, RegisteringANodeTwiceIsHarmlessAndItsNameCannotBeTakenByAnotherClass)
    {
        const Engine::TypeRecord& first =
            RegisterNode<InstructionCatalogueSample, VisualScripting::Instruction>("InstructionCatalogueSample", SAMPLE);
        // The second entry has a different title but is ignored: the same record comes back, with
        // the values of the first registration.
        const Engine::TypeRecord& again = RegisterNode<InstructionCatalogueSample, VisualScripting::Instruction>(
            "InstructionCatalogueSample", {.Title = "Changed"});
        EXPECT_EQ(&first, &again);
        EXPECT_EQ(first.Info().Title, "Sample Instruction") << "the first entry stays";
        // Version 1.0.3 as one number: 1 * 10000 + 0 * 100 + 3 = 10003.
        EXPECT_EQ(first.Info().Version, 10003);
        EXPECT_EQ(first.Info().Icon, "IconTimer");
        EXPECT_TRUE(first.IsA<VisualScripting::Instruction>());
        EXPECT_NE(Engine::TypeRegistry::Instance().Create<VisualScripting::Instruction>("InstructionCatalogueSample"), nullptr);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        EXPECT_THROW((RegisterNode<InstructionCatalogueOther, VisualScripting::Instruction>("InstructionCatalogueSample", SAMPLE)),
                     Engine::ArgumentError);

        InstructionCatalogueSample sample;
        EXPECT_EQ(sample.Title(), "Sample Instruction") << "a node's default title is its catalogue title";
        // The lookup goes by class. The refused registration above left no title for this one, so
        // the given fallback is answered.
        EXPECT_EQ(CatalogueTitle(typeid(InstructionCatalogueOther), "Fallback"), "Fallback");
    }

    TEST(Catalogue, JsonListsEveryRegisteredKindSortedByNameWithAllItsFields)
    {
        VisualScripting::RegisterVisualScripting();
        // Repeated here so that the test also works when it is run alone.
        RegisterNode<InstructionCatalogueSample, VisualScripting::Instruction>("InstructionCatalogueSample", SAMPLE);
        nlohmann::json catalogue = CatalogueJson();
        ASSERT_TRUE(catalogue.is_array());
        EXPECT_EQ(catalogue.size(), Engine::TypeRegistry::Instance().All().size());
        // Strictly less, so the check covers duplicate names as well as the order. Starting at 1
        // gives each entry a predecessor.
        for (size_t i = 1; i < catalogue.size(); ++i)
            EXPECT_LT(catalogue[i - 1]["Name"].get<std::string>(), catalogue[i]["Name"].get<std::string>());

        for (const char* name : {"Trigger", "Actions", "Marker"}) EXPECT_NE(Find(catalogue, name), nullptr) << name;
        EXPECT_EQ((*Find(catalogue, "Trigger"))["ExecutionOrder"], 1);

        const nlohmann::json* sample = Find(catalogue, "InstructionCatalogueSample");
        ASSERT_NE(sample, nullptr);
        // In this JSON library a braced list of pairs that each start with a string becomes an
        // object, and other lists become arrays. Values left out of the entry still appear, as
        // empty texts or zero, and the version is written as text.
        const nlohmann::json expected = {
            {"Name", "InstructionCatalogueSample"},
            {"Title", "Sample Instruction"},
            {"Category", "Tests/Sample Instruction"},
            {"Description", "Does nothing, for the catalogue"},
            {"Keywords", {"Sample", "Test"}},
            {"Parameters",
             {{{"Name", "Character"}, {"Note", "The Character reference"}}, {{"Name", "Key"}, {"Note", "The Input key value"}}}},
            {"Version", "1.0.3"},
            {"MenuPath", ""},
            {"DefaultName", ""},
            {"Icon", "IconTimer"},
            {"ExecutionOrder", 0},
            {"IconTint", "Blue"},
            {"IconOverlay", "Plus"},
            {"Example", "Use it in tests"},
            {"HideLabels", true},
            {"Bases", {"Instruction"}},
            {"Fields", {{{"Key", "m_IsEnabled"}, {"Kind", "boolean"}, {"Default", true}}}},
        };
        EXPECT_EQ(*sample, expected);
    }

    TEST(Catalogue, VersionsEncodeAsOneNumberAndReadBackAsText)
    {
        struct Case
        {
            Version Value;
            int32_t Encoded;
            const char* Text;
        };
        // Each of the last two parts takes two decimal digits: 2.12.7 gives 2 * 10000 + 12 * 100 +
        // 7 = 21207. Zero stands for no version and reads back as an empty text, not "0.0.0".
        for (const Case& c : {Case{{0, 0, 1}, 1, "0.0.1"}, Case{{1, 0, 0}, 10000, "1.0.0"}, Case{{1, 0, 3}, 10003, "1.0.3"},
                              Case{{2, 12, 7}, 21207, "2.12.7"}, Case{{0, 0, 0}, 0, ""}})
        {
            EXPECT_EQ(c.Value.Encoded(), c.Encoded);
            EXPECT_EQ(Version::Decode(c.Encoded), c.Value);
            EXPECT_EQ(Version::Text(c.Encoded), c.Text);
        }
    }
}
