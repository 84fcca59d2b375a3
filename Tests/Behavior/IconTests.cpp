/*
 * Checks the icons and catalogue entries of the behavior classes: that the listed icons can be
 * made and differ from each other, and that the classes carry the expected titles, descriptions,
 * menu paths and tints. The facts come from two places joined by the class name: the type registry
 * holds the texts and the icon name, and the catalogue holds extras such as the theme colour. The
 * tables of expected values are walked one row at a time, and a failing ASSERT ends the whole
 * test, so later rows are then not checked.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Icons/BehaviorIcons.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Common/EditorIcon.h"

#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using BehaviorCatalogueTest = BehaviorTest;
    }

    TEST_F(BehaviorCatalogueTest, TheFortyFourIconsAreDistinctNonBlankImagesOfTheRightSize)
    {
        const std::vector<std::string>& names = BehaviorIconNames();
        ASSERT_EQ(names.size(), 44u);
        // Holds whole images, so two names with the same picture count once and the size at the
        // end falls below 44.
        std::set<Common::IconBytes> images;
        for (const std::string& name : names)
        {
            // Adds the icon's name to failures in this round, since the checks below do not print
            // it.
            SCOPED_TRACE(name);
            std::unique_ptr<Common::EditorIcon> icon =
                Common::IconRegistry::Instance().Create(name, Common::Theme::Get(Common::ThemeColor::Blue));
            ASSERT_NE(icon, nullptr);
            Common::IconBytes bytes = icon->Bytes();
            // Asserted, because the line that changes byte 3 needs a full buffer.
            ASSERT_EQ(bytes.size(), Common::ICON_BYTES);
            EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; }));
            // XOR with 0xFF flips all eight bits, so the byte surely differs from before: 0x00
            // becomes 0xFF and 0xF0 becomes 0x0F. The next request must still return the unchanged
            // image.
            bytes[3] ^= 0xFF;
            EXPECT_NE(icon->Bytes(), bytes) << "every request is a fresh copy";
            // Asks again instead of using the local buffer, which was altered above.
            images.insert(icon->Bytes());
            EXPECT_EQ(icon->Tint(), Common::Theme::BLUE);
        }
        EXPECT_EQ(images.size(), 44u);

        // Built directly instead of by name, to show that the constructor's theme colour and
        // overlay are kept.
        IconProcessor themed(Common::ThemeColor::Red, Common::IconOverlay::Minus);
        EXPECT_EQ(themed.Tint(), Common::Theme::RED);
        EXPECT_EQ(themed.Overlay(), Common::IconOverlay::Minus);
    }

    TEST_F(BehaviorCatalogueTest, CompositesAndDecoratorsCarryTheirCatalogueEntries)
    {
        struct Case
        {
            const char* Class;
            const char* Title;
            const char* Description;
        };
        const std::vector<Case> cases = {
            {"CompositeSelector", "Selector", "Executes the first successful node from its children"},
            {"CompositeSequence", "Sequence", "Executes its child nodes in sequence as long as they are successful"},
            {"CompositeRandomSelector", "Random Selector", "Executes the children as a Selector in a random order"},
            {"CompositeRandomSequence", "Random Sequence", "Executes its children as a Sequence but in a random a order"},
            {"CompositeParallel", "Parallel", "Executes all of its children at the same time"},
            {"DecoratorInvert", "Invert", "Returns the opposite Success/Failure result when its child node finishes"},
            {"DecoratorFail", "Fail", "Automatically returns Failure after its child node finishes"},
            {"DecoratorSuccess", "Success", "Automatically returns Success after its child node finishes"},
            {"DecoratorRepeat", "Repeat", "Allows to execute its child node up to a certain amount of times"},
            {"DecoratorRunning", "Running", "Allows to execute its child node always"},
            {"DecoratorWhileFail", "While Fail", "Allows to execute its child node while it keeps returning Failure"},
            {"DecoratorWhileSuccess", "While Success", "Allows to execute its child node while it keeps returning Success"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Class);
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(c.Class);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Info().Title, c.Title);
            // The category repeats the title, so both are compared with the same column.
            EXPECT_EQ(record->Info().Category, c.Title);
            EXPECT_EQ(record->Info().Description, c.Description);
            // The icon name is the class name with a prefix: CompositeSelector gives
            // IconCompositeSelector.
            EXPECT_EQ(record->Info().Icon, "Icon" + std::string(c.Class));
            const Common::CatalogueExtras* extras = Common::Catalogue::Instance().FindExtras(c.Class);
            ASSERT_NE(extras, nullptr);
            EXPECT_EQ(extras->Icon.ThemeKind, Common::ThemeColor::TextLight);
        }

        struct Menu
        {
            const char* Class;
            const char* Path;
            const char* DefaultName;
        };
        // The temporary vector stays alive for the whole loop, because the range expression is
        // bound to a reference.
        for (const Menu& m : std::vector<Menu>{{"BehaviorTree", "Veltrane/Behavior/Behavior Tree", "My Behavior Tree"},
                                               {"StateMachine", "Veltrane/Behavior/State Machine", "My State Machine"},
                                               {"Processor", "Veltrane/Behavior/Processor", ""}})
        {
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(m.Class);
            ASSERT_NE(record, nullptr) << m.Class;
            EXPECT_EQ(record->Info().MenuPath, m.Path);
            EXPECT_EQ(record->Info().DefaultName, m.DefaultName);
        }
        EXPECT_EQ(Engine::TypeRegistry::Instance().Find("Processor")->Info().ExecutionOrder, 49);

        // The base classes have a registry entry of their own, with the bare family name as title.
        for (const auto& [base, title] : std::vector<std::pair<const char*, const char*>>{{"TComposite", "Composite"},
                                                                                          {"TDecorator", "Decorator"}})
        {
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(base);
            ASSERT_NE(record, nullptr) << base;
            EXPECT_EQ(record->Info().Title, title);
        }
        // Belief and Thought share the icon IconBelief; the tint in the catalogue extras tells
        // them apart, blue for the first and green for the second.
        for (const auto& [name, tint] : std::vector<std::pair<const char*, Common::ThemeColor>>{
                 {"Belief", Common::ThemeColor::Blue}, {"Thought", Common::ThemeColor::Green}})
        {
            EXPECT_EQ(Engine::TypeRegistry::Instance().Find(name)->Info().Icon, "IconBelief") << name;
            const Common::CatalogueExtras* extras = Common::Catalogue::Instance().FindExtras(name);
            ASSERT_NE(extras, nullptr) << name;
            EXPECT_EQ(extras->Icon.ThemeKind, tint) << name;
        }
    }
}
