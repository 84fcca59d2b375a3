/*
 * Checks the property kinds that read and write named variables held by an object. The fixture
 * gives the hero four variables of different types and leaves the foe without any, and the tests
 * go through kinds built by Named. Values written through a setter must show up in getters of
 * other types, converted where possible. A value that doesn't fit, or a missing variable, reads as
 * the empty value of the type asked for.
 */
#include "Framework/Properties/VariableKinds.h"

#include "Engine/Scene/Scene.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/Variables/LocalNameVariables.h"
#include "Framework/Variables/Values.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace
{
    using namespace Veltrane::Runtime::Common;
    namespace Variables = Veltrane::Runtime::Variables;

    class VariableKindTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            RegisterProperties();
            // Only the hero gets variables, which makes the foe the case of an object that has
            // none.
            auto& names = m_Hero.AddComponent<Variables::LocalNameVariables>();
            names.Add("speed", std::make_unique<Variables::ValueNumber>(2.5));
            names.Add("icon", std::make_unique<Variables::ValueSprite>());
            names.Add("picture", std::make_unique<Variables::ValueTexture>());
            names.Add("rival", std::make_unique<Variables::ValueGameObject>());
        }

        // Builds a kind that points at a variable of self. The field needs a value type as well as
        // a name, so a default-constructed kind is asked for its type ID first. This way the
        // caller can't pair a kind with the wrong type.
        template <class TKind>
        static TKind Named(const char* name)
        {
            using Field = std::remove_cvref_t<decltype(std::declval<TKind>().Variable())>;
            return TKind(Field(TKind().Variable().TypeID(), name));
        }

        Engine::Scene m_Scene;
        Engine::GameObject& m_Hero = m_Scene.CreateGameObject("Hero");
        Engine::GameObject& m_Foe = m_Scene.CreateGameObject("Foe");
        Args m_Args{&m_Hero, &m_Foe};
    };

    TEST_F(VariableKindTest, KindsAreBuiltForTheirValueTypeAndShowTheFieldText)
    {
        EXPECT_EQ(GetDecimalLocalName().Variable().TypeID().String(), "number");
        EXPECT_EQ(SetBoolGlobalList().Variable().TypeID().String(), "boolean");
        EXPECT_EQ(GetTextureLocalList().Variable().TypeID().String(), "texture");
        EXPECT_EQ(SetPositionGlobalName().Variable().TypeID().String(), "vector3");
        EXPECT_EQ(Named<GetDecimalLocalName>("speed").String(), "Self:speed");
        // A list kind shows its pick in brackets, and the default pick is the first element.
        EXPECT_EQ(GetDecimalLocalList().String(), "Self[First]");
    }

    TEST_F(VariableKindTest, NumberSetterWritesAndTheGettersOfEachTypeReadTheVariable)
    {
        // The property can be const because Set changes the variable on the hero, not the
        // property.
        const PropertySetNumber set(std::make_unique<SetNumberLocalName>(Named<SetNumberLocalName>("speed")));
        set.Set(4.0, m_Args);
        EXPECT_EQ(set.Get(m_Args), 4.0) << "a setter reads back what the variable holds";

        EXPECT_EQ(Named<GetDecimalLocalName>("speed").Get(m_Args), 4.0);
        EXPECT_EQ(Named<GetStringLocalName>("speed").Get(m_Args), "4") << "a number reads as its text";
        EXPECT_TRUE(Named<GetBoolLocalName>("speed").Get(m_Args)) << "a number reads as true unless zero";
        EXPECT_EQ(Named<GetPositionLocalName>("speed").Get(m_Args), Engine::Math::Zero()) << "not a vector";
        // A name that doesn't exist reads as zero and raises no error.
        EXPECT_EQ(Named<GetDecimalLocalName>("missing").Get(m_Args), 0.0);

        // Resolved with a scene object, the object is self: the foe has no variables.
        EXPECT_EQ(Named<GetDecimalLocalName>("speed").Get(Args(&m_Foe)), 0.0);
    }

    TEST_F(VariableKindTest, AVariableKeepsAnAssetOfItsClassAndStoresNoneForAnotherClass)
    {
        auto sprite = std::make_shared<Sprite>("Coin");
        auto render = std::make_shared<RenderTexture>("Feed");

        // This write matters for the check further down: the variable must hold a sprite first, so
        // that null afterwards proves the old value was replaced and not just never set.
        Named<SetSpriteLocalName>("icon").Set(sprite, m_Args);
        EXPECT_EQ(Named<GetSpriteLocalName>("icon").Get(m_Args), sprite);

        Named<SetTextureLocalName>("picture").Set(render, m_Args);
        EXPECT_EQ(Named<GetTextureLocalName>("picture").Get(m_Args), render) << "any kind of texture";

        // A texture written into the sprite variable: the variable stores none.
        Named<SetTextureLocalName>("icon").Set(render, m_Args);
        EXPECT_EQ(Named<GetSpriteLocalName>("icon").Get(m_Args), nullptr);
        EXPECT_EQ(Named<GetTextureLocalName>("icon").Get(m_Args), nullptr);

        Named<SetGameObjectLocalName>("rival").Set(&m_Foe, m_Args);
        EXPECT_EQ(Named<GetGameObjectLocalName>("rival").Get(m_Args), &m_Foe);
        // A number isn't an object, so the write clears the reference to the foe instead of
        // leaving it in place.
        Named<SetNumberLocalName>("rival").Set(3.0, m_Args);
        EXPECT_EQ(Named<GetGameObjectLocalName>("rival").Get(m_Args), nullptr);
    }
}
