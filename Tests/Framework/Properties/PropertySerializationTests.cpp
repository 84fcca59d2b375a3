/*
 * Checks how properties are stored as JSON and read back. A property writes its concrete kind
 * under "m_Property", with the class name in "$type", and the type registry supplies the class
 * again on reading. The tests cover a round of writing and reading, the error messages for bad
 * input, and the registry's own records. Registration must come first, since reading looks the
 * kinds up by name.
 */
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Properties/PropertySetters.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/Properties/VariableKinds.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime::Common;

    // A node with a few properties, as instructions hold them.
    struct Node
    {
        // These initial kinds also serve as the defaults on reading: a field absent from the JSON
        // keeps what is set here.
        PropertyGetDecimal m_Time{1.0};
        PropertyGetGameObject m_Character = GetGameObjectPlayer::Create();
        PropertySetNumber m_To;
        PropertyGetLocation m_Location;

        // One function serves both directions, since the archive decides whether a field is read
        // or written. The names given here become the JSON keys and the segments of the paths in
        // error messages.
        void Serialize(Engine::Archive& ar)
        {
            ar("m_Time", m_Time);
            ar("m_Character", m_Character);
            ar("m_To", m_To);
            ar("m_Location", m_Location);
        }
    };

    class PropertySerializationTest : public ::testing::Test
    {
    protected:
        void SetUp() override { RegisterProperties(); }
    };

    TEST_F(PropertySerializationTest, KindsAreStoredByExactClassNameAndReadBack)
    {
        Node node;
        // Replaces the default none kind, so the stored "$type" must follow the object actually
        // held and not the declared type of the field.
        node.m_To = PropertySetNumber(std::make_unique<SetNumberLocalName>());
        const nlohmann::json out = Engine::ToJson(node);
        EXPECT_EQ(out["m_Time"]["m_Property"]["$type"], "GetDecimalConstant");
        EXPECT_EQ(out["m_Time"]["m_Property"]["m_Value"], 1.0);
        EXPECT_EQ(out["m_Character"]["m_Property"]["$type"], "GetGameObjectPlayer");
        EXPECT_EQ(out["m_To"]["m_Property"]["$type"], "SetNumberLocalName");
        EXPECT_EQ(out["m_Location"]["m_Property"]["$type"], "GetLocationNone");

        Node read;
        // Every kind here differs from the Node's defaults or carries another value, so a field
        // that was skipped by mistake would show up. m_Location is left out on purpose.
        Engine::FromJson(Engine::ParseJson(R"({
            "m_Time": {"m_Property": {"$type": "GetDecimalConstant", "m_Value": 3}},
            "m_Character": {"m_Property": {"$type": "GetGameObjectSelf"}},
            "m_To": {"m_Property": {"$type": "SetNumberLocalName",
                                    "m_Variable": {"m_Variable": {"m_Property": {"$type": "GetGameObjectTarget"}},
                                                   "m_Name": "speed"}}}})"),
                         read);
        EXPECT_EQ(read.m_Time.Get(Args()), 3.0) << "an integer reads as a number";
        EXPECT_EQ(read.m_Character.String(), "Self");
        // The label joins that of the nested object property and the variable's name, which shows
        // that the inner property was read as well.
        EXPECT_EQ(read.m_To.String(), "Target:speed");
        EXPECT_EQ(read.m_Location.String(), "(none)") << "a field the file omits keeps its default kind";
    }

    TEST_F(PropertySerializationTest, AMissingUnknownOrForeignKindFailsNamingTheFileAndField)
    {
        struct Case
        {
            std::string Json;
            std::string Mentions;
        };
        // In order: a null kind, a class name that isn't registered, a registered class of the
        // wrong base, a value of the wrong JSON type, and a reference to an object that can't be
        // found. Each document has just one fault, because the omitted fields keep their defaults.
        const std::vector<Case> cases = {
            {R"({"m_Time": {"m_Property": null}})", "/m_Time"},
            {R"({"m_Time": {"m_Property": {"$type": "GetDecimalSomewhere"}}})", "GetDecimalSomewhere"},
            {R"({"m_Time": {"m_Property": {"$type": "GetGameObjectSelf"}}})", "/m_Time/m_Property"},
            {R"({"m_Time": {"m_Property": {"$type": "GetDecimalConstant", "m_Value": "one"}}})", "/m_Time/m_Property/m_Value"},
            {R"({"m_Location": {"m_Property": {"$type": "GetLocationMarker", "m_Marker": {"m_Property": {"$type": "GetGameObjectInstance", "m_GameObject": {"$object": "Nobody"}}}}}})",
             "/m_Location/m_Property/m_Marker/m_Property/m_GameObject"},
        };
        for (const Case& c : cases)
        {
            Node node;
            try
            {
                Engine::FromJson(Engine::ParseJson(c.Json), node, "Skills/Slash.json");
                // A non-fatal failure, so the remaining cases still run after one is read without
                // an error.
                ADD_FAILURE() << "read " << c.Json;
            }
            catch (const Engine::SerializationError& error)
            {
                // The file name is the one passed to FromJson. It has to reach the message even
                // though the JSON text itself doesn't contain it.
                const std::string message = error.what();
                EXPECT_NE(message.find("Skills/Slash.json"), std::string::npos) << message;
                EXPECT_NE(message.find(c.Mentions), std::string::npos) << message;
            }
        }
    }

    TEST_F(PropertySerializationTest, EveryKindIsInTheCatalogueUnderItsBase)
    {
        struct Case
        {
            const char* Name;
            const char* Title;
        };
        // The names span getters, setters, a variable value, a component and a list pick, all
        // found through the same registry by their stored class names.
        const std::vector<Case> cases = {
            {"GetDecimalConstant", "Number"},          {"GetGameObjectPlayer", "Player"},
            {"GetDecimalGlobalList", "Global List Variable"}, {"SetSpriteNone", "None"},
            {"SetTextureLocalName", "Local Name Variable"},   {"GetLocationMarker", "Marker"},
            {"ValueNumber", "Number"},                 {"LocalNameVariables", "Local Name Variables"},
            {"ListPickLast", "Last"},
        };
        for (const Case& c : cases)
        {
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(c.Name);
            // An assertion, because the record is dereferenced on the next line.
            ASSERT_NE(record, nullptr) << c.Name;
            EXPECT_EQ(record->Info().Title, c.Title);
        }
        // The base decides which property fields accept a kind. That check is what rejects
        // GetGameObjectSelf in a decimal field in the test above.
        EXPECT_TRUE(Engine::TypeRegistry::Instance().Find("SetNumberNone")->IsA<PropertyTypeSetNumber>());
        EXPECT_TRUE(Engine::TypeRegistry::Instance().Find("GetSpriteLocalName")->IsA<PropertyTypeGetSprite>());
        EXPECT_EQ(Engine::TypeRegistry::Instance().Find("SetTextureNone")->Info().Description, "Don't save on anything");
    }
}
