/*
 * Checks the fields through which other code reads and writes variables kept on scene objects or
 * in global assets. A local field first finds its object from the arguments, then its variable by
 * name or by a list pick; a global field starts from an asset instead. If a step of that search
 * finds nothing, reading gives None and writing does nothing. The fixture gives each place a
 * different value, so a result shows where it came from.
 */
#include "Framework/Variables/Fields.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/Variables/Values.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace Common = Veltrane::Runtime::Common;
    using namespace Veltrane::Runtime::Variables;

    class FieldTest : public ::testing::Test
    {
    protected:
        // Hero has speed 2 and the list 1, 2, 3, Foe has speed 7, and Bare gets no variables at
        // all, which the tests use as an object with nowhere to read or write. The types are
        // registered first because one test creates its picks from type names in JSON.
        void SetUp() override
        {
            Common::RegisterProperties();
            auto& heroNames = m_Hero.AddComponent<LocalNameVariables>();
            heroNames.Add("speed", std::make_unique<ValueNumber>(2));
            heroNames.Add("icon", std::make_unique<ValueSprite>(m_Sprite));
            // The list is created for numbers, and the integers pushed below become its entries 0
            // to 2.
            auto& heroList = m_Hero.AddComponent<LocalListVariables>(ValueNumber::TYPE_ID);
            for (int i = 1; i <= 3; ++i) heroList.Push(i);
            m_Foe.AddComponent<LocalNameVariables>().Add("speed", std::make_unique<ValueNumber>(7));

            m_Globals->Add("score", std::make_unique<ValueNumber>(40));
            m_Scores->Push(10);
            m_Scores->Push(20);
        }

        // The scene comes before the objects created from it, and m_Args comes last because it
        // takes the addresses of two of them: Hero as self, Foe as target.
        Engine::Scene m_Scene;
        Engine::GameObject& m_Hero = m_Scene.CreateGameObject("Hero");
        Engine::GameObject& m_Foe = m_Scene.CreateGameObject("Foe");
        Engine::GameObject& m_Bare = m_Scene.CreateGameObject("Bare");
        std::shared_ptr<Common::Sprite> m_Sprite = std::make_shared<Common::Sprite>("Coin");
        std::shared_ptr<GlobalNameVariables> m_Globals = std::make_shared<GlobalNameVariables>("Globals");
        std::shared_ptr<GlobalListVariables> m_Scores = std::make_shared<GlobalListVariables>(ValueNumber::TYPE_ID);
        Common::Args m_Args{&m_Hero, &m_Foe};
    };

    TEST_F(FieldTest, FieldsFindTheirVariableWithTheContextAndReadNoneWhereNothingIsThere)
    {
        struct Case
        {
            std::string Text;
            std::function<DynamicValue(const Common::Args&)> Get;
            DynamicValue Expected;
        };
        auto local = [](std::string name, Common::PropertyGetGameObject object) {
            return std::make_shared<FieldGetLocalName>("number", std::move(name), std::move(object));
        };
        // No object is given, so these fields use their default, which the expected text shows to
        // be Self.
        auto list = [](std::unique_ptr<TListPick> pick) {
            return std::make_shared<FieldGetLocalList>("number", std::move(pick));
        };
        // The last three miss for different reasons: the name is unknown, the object has no
        // variables component, or there is no object. All three must read as None without
        // throwing.
        std::vector<std::pair<std::string, std::shared_ptr<TFieldLocalName>>> names = {
            {"Self:speed", local("speed", Common::GetGameObjectSelf::Create())},
            {"Target:speed", local("speed", Common::GetGameObjectTarget::Create())},
            {"Self:missing", local("missing", Common::GetGameObjectSelf::Create())},
            {"Bare:speed", local("speed", Common::GetGameObjectInstance::Create(&m_Bare))},
            {"(none):speed", local("speed", Common::GetGameObjectNone::Create())},
        };
        // Indices start at zero, so index 1 picks the second entry, 2. Index 9 is past the three
        // entries and reads as None instead of being clamped to the last.
        std::vector<std::pair<std::string, std::shared_ptr<TFieldLocalList>>> lists = {
            {"Self[First]", list(std::make_unique<ListPickFirst>())},
            {"Self[Last]", list(std::make_unique<ListPickLast>())},
            {"Self[1]", list(std::make_unique<ListPickIndex>(1))},
            {"Self[9]", list(std::make_unique<ListPickIndex>(9))},
        };
        // Matched to the fields above by position, so both tables have to change together. An
        // empty pair of braces is a None value.
        const std::vector<DynamicValue> nameExpected = {2, 7, {}, {}, {}};
        const std::vector<DynamicValue> listExpected = {1, 3, 2, {}};
        for (size_t i = 0; i < names.size(); ++i)
        {
            EXPECT_EQ(names[i].second->String(), names[i].first);
            EXPECT_TRUE(names[i].second->Get(m_Args) == nameExpected[i]) << names[i].first;
        }
        for (size_t i = 0; i < lists.size(); ++i)
        {
            EXPECT_EQ(lists[i].second->String(), lists[i].first);
            EXPECT_TRUE(lists[i].second->Get(m_Args) == listExpected[i]) << lists[i].first;
        }

        const FieldGetGlobalName score("number", m_Globals, "score");
        // A field without an asset still has a readable text, with "(none)" in place of the
        // asset's name.
        const FieldGetGlobalName noAsset("number", nullptr, "score");
        const FieldGetGlobalList last("number", m_Scores, std::make_unique<ListPickLast>());
        EXPECT_EQ(score.String(), "Globals:score");
        EXPECT_EQ(noAsset.String(), "(none):score");
        EXPECT_TRUE(score.Get(m_Args) == DynamicValue(40));
        EXPECT_TRUE(noAsset.Get(m_Args).IsNone());
        EXPECT_TRUE(last.Get(m_Args) == DynamicValue(20));
    }

    TEST_F(FieldTest, SettersWriteThroughTheVariableWhichConvertsOrStoresNone)
    {
        // Given only a name, the setter writes to Self. The next check reads the component on Hero
        // directly, so it does not depend on the field's own Get.
        const FieldSetLocalName speed("number", "speed");
        speed.Set(4.5, m_Args);
        EXPECT_TRUE(m_Hero.GetComponent<LocalNameVariables>()->Get("speed") == DynamicValue(4.5));
        // Text that is not a number does not leave the old 4.5 in place: the number variable ends
        // up at 0.
        speed.Set("fast", m_Args);
        EXPECT_TRUE(speed.Get(m_Args) == DynamicValue(0.0));

        const FieldSetLocalList first("number", std::make_unique<ListPickFirst>());
        first.Set(9, m_Args);
        EXPECT_TRUE(m_Hero.GetComponent<LocalListVariables>()->Get(0) == DynamicValue(9));

        // The list has two entries, so index 5 is past its end. The write is dropped and the list
        // does not grow to fit it.
        const FieldSetGlobalList past("number", m_Scores, std::make_unique<ListPickIndex>(5));
        past.Set(1, m_Args);
        EXPECT_EQ(m_Scores->Count(), 2);

        // Nowhere to write: nothing happens.
        FieldSetLocalName("number", "speed", Common::GetGameObjectInstance::Create(&m_Bare)).Set(1, m_Args);
        // There is no asset to write to. The check below shows that the fixture's own score, which
        // has the same name, keeps its 40.
        FieldSetGlobalName("number", nullptr, "score").Set(1, m_Args);
        EXPECT_TRUE(m_Globals->Get("score") == DynamicValue(40));
    }

    TEST_F(FieldTest, AssetReadsAnswerOnlyTheWantedClass)
    {
        const FieldGetLocalName icon("sprite", "icon");
        // The typed read gives back the same shared sprite. Asking for another asset class, or
        // reading a variable that holds a number, gives null and does not throw.
        EXPECT_EQ(icon.Get<Common::Sprite>(m_Args), m_Sprite);
        EXPECT_EQ(icon.Get<Common::Texture>(m_Args), nullptr);
        EXPECT_EQ(FieldGetLocalName("sprite", "speed").Get<Common::Sprite>(m_Args), nullptr);
    }

    TEST_F(FieldTest, ListFieldsLoadTheirPickAndRefuseAMissingOne)
    {
        // The JSON sets both the object and the pick, and the text "Target[Last]" shows that both
        // arrived. It holds no type id, so the "number" given to the constructor has to survive
        // the load.
        FieldGetLocalList field("number");
        Engine::FromJson(Engine::ParseJson(R"({"m_Variable": {"m_Property": {"$type": "GetGameObjectTarget"}},
                                                "m_Select": {"$type": "ListPickLast"}})"),
                         field);
        EXPECT_EQ(field.String(), "Target[Last]");
        EXPECT_EQ(field.TypeID().String(), "number");

        // Without a pick the field could not tell which entry it means, so a null one is refused
        // while loading and not on the first read.
        FieldGetGlobalList bad("number");
        EXPECT_THROW(Engine::FromJson(Engine::ParseJson(R"({"m_Select": null})"), bad), Engine::SerializationError);
    }
}
