/*
 * Checks combo trees as data: building and querying one, matching against an identifier it does
 * not hold, and moving it to and from JSON. The asset tests put JSON together with Node and Asset,
 * load it with FromJson and look either at the resulting items or at the error's file, path and
 * message. A link between two nodes is written on both, as the child's parent and in the parent's
 * children, and a tree whose two sides disagree is refused.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Melee/Runtime/Classes/Stance/RegisterMeleeStance.h"
#include "Melee/Runtime/DataAssets/Combos.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        TEST(ComboTreeTest, ItemsAreAddedUnderTheirParentAndLookedUpSafely)
        {
            ComboTree tree;
            const int32_t a = tree.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()));
            const int32_t b = tree.Add(Item(MeleeKey::B, MeleeMode::Charge, MakeSkill(), MeleeExecute::AnyTime));
            const int32_t aa = tree.Add(Item(MeleeKey::C, MeleeMode::Tap, MakeSkill()), a);
            const int32_t aaa = tree.Add(Item(MeleeKey::D, MeleeMode::Tap, MakeSkill()), aa);
            // 99 names no item, so the add throws; the roots compared next show that it left no
            // new root behind.
            EXPECT_THROW(tree.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()), 99), Engine::ArgumentError);

            EXPECT_EQ(tree.Roots(), (std::vector<int32_t>{a, b}));
            // NONE stands for having no current item, where the roots are open. From an item, only
            // its children are.
            EXPECT_EQ(tree.GetCandidates(ComboTree::NONE), tree.Roots());
            EXPECT_EQ(tree.GetCandidates(a), (std::vector<int32_t>{aa}));
            EXPECT_EQ(tree.Parent(aaa), aa);
            EXPECT_TRUE(tree.IsRoot(b));
            EXPECT_FALSE(tree.IsRoot(aa));
            // The path runs from the root down to the direct parent and leaves out the item
            // itself: for aaa that is A, then C, without its own D.
            EXPECT_EQ(tree.GetParentData(aaa),
                      (std::vector<ComboItemParent>{{MeleeKey::A, MeleeMode::Tap, MeleeExecute::InOrder},
                                                    {MeleeKey::C, MeleeMode::Tap, MeleeExecute::InOrder}}));
            EXPECT_TRUE(tree.GetParentData(b).empty());

            // An identifier the tree does not hold is no item with no children, never a fault.
            EXPECT_EQ(tree.Get(42), nullptr);
            EXPECT_TRUE(tree.Children(42).empty());
            EXPECT_TRUE(tree.GetCandidates(42).empty());
            EXPECT_EQ(tree.Parent(42), ComboTree::NONE);
            EXPECT_TRUE(tree.GetParentData(42).empty());
        }

        class ComboTreeMatchTest : public StanceFixture
        {
        };

        TEST_F(ComboTreeMatchTest, ReleasingAnItemTheTreeDoesNotHoldIsNoMatch)
        {
            Characters::Character& hero = MakeCharacter();
            TestStance& stance = MakeStance(hero);
            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            stance.Skill().CurrentPhase = MeleePhase::Strike;
            ComboTree tree;
            const int32_t held = tree.Add(Item(MeleeKey::A, MeleeMode::Charge, MakeSkill()));
            // With a timeout of 0 no hold is too short, so the matches below depend on the
            // identifier.
            tree.GetMutable(held)->SetTimeout(Common::PropertyGetDecimal(0.0));

            stance.InputExecute(MeleeKey::A);
            float chargeDuration = 0.0f;
            // No Step is made, so the stance does not take the press itself. Consuming it by hand
            // also fills in the charge duration passed to the match.
            ASSERT_TRUE(stance.Input().ConsumeExecute(chargeDuration));
            // The same input matches the item that is held, so the NONE for held + 1 can only come
            // from the identifier.
            EXPECT_EQ(tree.MatchExecuteCharge(held, stance.Input(), chargeDuration, stance.Args()), held);
            EXPECT_EQ(tree.MatchExecuteCharge(held + 1, stance.Input(), chargeDuration, stance.Args()), ComboTree::NONE);
            EXPECT_EQ(tree.MatchExecuteTap(held + 1, stance.Input(), stance.Args()), ComboTree::NONE);
            // The result still carries the identifier passed in, with NONE beside it.
            EXPECT_EQ(tree.MatchCharge(held + 1, stance.Input(), stance.Args()), ChargeMatch(held + 1, ComboTree::NONE));
        }

        class ComboAssetTest : public ::testing::Test
        {
        protected:
            // Loading finds classes by their "$type" name, so they have to be registered before
            // the first FromJson.
            void SetUp() override { RegisterMeleeStance(); }

            // The value holds just a key, so the other fields of the item take their defaults on
            // loading. A parent of -1 marks a root. Parent and children are written as given, even
            // where they contradict each other.
            static nlohmann::json Node(int32_t id, int32_t parent, std::vector<int32_t> children, const char* key = "A")
            {
                return {{"m_Id", id}, {"m_Parent", parent}, {"m_Children", children}, {"m_Value", {{"m_Key", key}}}};
            }

            static nlohmann::json Asset(std::vector<int32_t> roots, std::vector<nlohmann::json> nodes)
            {
                // The tree carries a "$type" of its own besides the asset's; a tree without one is
                // refused.
                return {{"$type", "Combos"},
                        {"m_Combos", {{"$type", "ComboTree"}, {"m_Roots", roots}, {"m_Nodes", nodes}}}};
            }
        };

        TEST_F(ComboAssetTest, ATreeLoadsWithItsItemsFieldsAndOrder)
        {
            nlohmann::json root = Node(7, -1, {3, 2}, "B");
            root["m_Value"]["m_Mode"] = "Charge";
            root["m_Value"]["m_When"] = "AnyTime";
            root["m_Value"]["m_AutoRelease"] = true;
            root["m_Value"]["m_Timeout"] = {{"m_Property", {{"$type", "GetDecimalConstant"}, {"m_Value", 2.5}}}};
            nlohmann::json child = Node(3, 7, {});
            child["m_Value"]["m_HasDelay"] = {{"m_IsEnabled", true}, {"m_Value", 0.25}};
            Combos combos;
            // The root is listed after both its children, so links are resolved by identifier and
            // not by place in the list. The identifiers 7, 3 and 2 also show that they need not be
            // consecutive.
            Engine::FromJson(Asset({7}, {child, Node(2, 7, {}, "C"), root}), combos, "Combos/Tree.json");

            const ComboTree& tree = *combos.Get();
            EXPECT_EQ(tree.Roots(), (std::vector<int32_t>{7}));
            EXPECT_EQ(tree.Children(7), (std::vector<int32_t>{3, 2})) << "children keep their stored order";
            const ComboItem& item = *tree.Get(7);
            EXPECT_EQ(item.Key(), MeleeKey::B);
            EXPECT_EQ(item.Mode(), MeleeMode::Charge);
            EXPECT_EQ(item.When(), MeleeExecute::AnyTime);
            EXPECT_TRUE(item.AutoRelease());
            EXPECT_EQ(item.GetTimeout(Common::Args()), 2.5f);
            EXPECT_EQ(item.Skill(), nullptr);
            EXPECT_TRUE(tree.Get(3)->HasDelay().IsEnabled());
            EXPECT_EQ(tree.Get(3)->HasDelay().Value(), 0.25f);
            // Defaults of an item written with its key alone.
            const ComboItem& plain = *tree.Get(2);
            EXPECT_FALSE(plain.IsDisabled());
            EXPECT_EQ(plain.Mode(), MeleeMode::Tap);
            EXPECT_EQ(plain.GetTimeout(Common::Args()), 1.0f);
            EXPECT_FALSE(plain.HasDelay().IsEnabled());
            // A value is present even while the delay is off, so code has to look at the flag
            // before using it.
            EXPECT_EQ(plain.HasDelay().Value(), 0.5f);
            EXPECT_EQ(plain.ToString(), "(none)");
        }

        TEST_F(ComboAssetTest, SavingSwitchesOffTheDelayOfRootItemsOnly)
        {
            Combos combos;
            ComboItem root = Item(MeleeKey::A, MeleeMode::Tap, nullptr);
            root.SetHasDelay(OptionalValue<float>(true, 0.375f));
            const int32_t rootId = combos.GetMutable()->Add(std::move(root));
            ComboItem child = Item(MeleeKey::B, MeleeMode::Tap, nullptr);
            child.SetHasDelay(OptionalValue<float>(true, 0.25f));
            const int32_t childId = combos.GetMutable()->Add(std::move(child), rootId);

            // After a save and a load the root's flag is off but its 0.375 remains, while the
            // child keeps its flag. Identifiers survive the trip, so those returned by Add still
            // find the items.
            const nlohmann::json saved = Engine::ToJson(combos);
            Combos loaded;
            Engine::FromJson(saved, loaded);
            const ComboItem& readRoot = *loaded.Get()->Get(rootId);
            EXPECT_FALSE(readRoot.HasDelay().IsEnabled());
            EXPECT_EQ(readRoot.HasDelay().Value(), 0.375f) << "the value is kept";
            EXPECT_TRUE(loaded.Get()->Get(childId)->HasDelay().IsEnabled());
            EXPECT_EQ(loaded.Get()->Children(rootId), (std::vector<int32_t>{childId}));
        }

        TEST_F(ComboAssetTest, ATreeThatDoesNotHoldTogetherIsRefusedNamingTheField)
        {
            struct Case
            {
                const char* Name;
                nlohmann::json Json;
                std::string Path;
                std::string Fragment;
            };
            nlohmann::json badKey = Node(1, -1, {});
            badKey["m_Value"]["m_Key"] = "Z";
            // Faults in how nodes link are reported at the tree, /m_Combos; a bad value is
            // reported at its own field, with the node's place in the list. Identifiers start at
            // 0, which keeps -1 free to mean no parent. Node 2 is refused when it names 1 as its
            // parent but 1 does not list it, because the roots reach items through m_Children.
            const std::vector<Case> cases = {
                {"a child that names no node", Asset({1}, {Node(1, -1, {2})}), "/m_Combos",
                 "m_Children of the item 1 names the item 2, which m_Nodes does not hold"},
                {"a root that names no node", Asset({1, 5}, {Node(1, -1, {})}), "/m_Combos",
                 "m_Roots names the item 5, which m_Nodes does not hold"},
                {"an identifier used twice", Asset({1}, {Node(1, -1, {}), Node(1, -1, {})}), "/m_Combos",
                 "the item identifier 1 is used twice"},
                {"a child whose parent is another", Asset({1}, {Node(1, -1, {2}), Node(2, -1, {})}), "/m_Combos",
                 "names the item 2, whose m_Parent is -1, not 1"},
                {"a node no root leads to", Asset({1}, {Node(1, -1, {}), Node(2, 1, {})}), "/m_Combos",
                 "no root leads to the item 2"},
                {"a node listed twice", Asset({1, 1}, {Node(1, -1, {})}), "/m_Combos", "names the item 1 a second time"},
                {"a negative identifier", Asset({}, {Node(-1, -1, {})}), "/m_Combos", "an item identifier is 0 or more"},
                {"an unknown key", Asset({1}, {badKey}), "/m_Combos/m_Nodes/0/m_Value/m_Key", "unknown Melee Key 'Z'"},
                {"a tree without its class", {{"m_Combos", {{"m_Roots", nlohmann::json::array()}}}}, "/m_Combos",
                 "missing \"$type\""},
            };
            for (const Case& c : cases)
            {
                Combos combos;
                try
                {
                    Engine::FromJson(c.Json, combos, "Combos/Bad.json");
                    // Reached only when the load did not throw. It records a failure without
                    // leaving the loop, so the remaining cases still run.
                    ADD_FAILURE() << c.Name << ": loaded";
                }
                catch (const Engine::SerializationError& error)
                {
                    EXPECT_EQ(error.File(), "Combos/Bad.json") << c.Name;
                    EXPECT_EQ(error.Path(), c.Path) << c.Name;
                    EXPECT_NE(error.Message().find(c.Fragment), std::string::npos) << c.Name << ": " << error.what();
                }
            }
        }

        TEST_F(ComboAssetTest, TheSelectorGivesTheEmbeddedTreeOrTheAssetsTree)
        {
            auto shared = std::make_shared<Combos>();
            ComboSelector selector;
            EXPECT_EQ(selector.From(), CombosFrom::Asset);
            EXPECT_EQ(selector.Get(), nullptr) << "no asset set";
            selector.SetAsset(shared);
            // The pointers are equal, so the selector hands out the asset's own tree and not a
            // copy.
            EXPECT_EQ(selector.Get(), shared->Get());
            selector.SetFrom(CombosFrom::Embedded);
            EXPECT_EQ(selector.Get(), selector.MutableEmbedded());
            EXPECT_NE(selector.Get(), nullptr) << "a new empty tree by default";
            // A number outside the enum has to throw and not fall back to one of the two sources.
            selector.SetFrom(static_cast<CombosFrom>(7));
            EXPECT_THROW(selector.Get(), Engine::ArgumentOutOfRange);
        }
    }
}
