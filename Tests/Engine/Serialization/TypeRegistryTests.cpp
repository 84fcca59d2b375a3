/*
 * Checks the class registry and the polymorphic JSON reading and writing that rests on it. The
 * fixture fills the process-wide registry once; the round-trip and error tests then go through
 * Engine::ToJson and Engine::FromJson, which store a class name under "$type" and use it to create
 * the object again. Tests of the registry's own rules build a local TypeRegistry, so that their
 * names and records stay apart from the shared ones. Two shapes are added here: one with Shape as
 * its second base and one that is left unregistered.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Tests/Engine/Serialization/TestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SerializationTests;
using nlohmann::json;

namespace SerializationTests
{
    // A polymorphic, non-empty base unrelated to Shape. Its presence in front moves the Shape part
    // of Multi away from the start of the object.
    struct Tagged
    {
        virtual ~Tagged() = default;
        int32_t m_Tag = 0;
    };

    // Shape is its second base, so a Shape* and a Multi* to the same object differ.
    struct Multi : Tagged, Shape
    {
        float m_Weight = 0.0f;
        // Tagged has no Serialize of its own, so its field is listed here. If a Shape pointer were
        // turned into a Multi without adjusting the address, these two values would come back
        // wrong.
        void Serialize(Engine::Archive& ar) override
        {
            ar("m_Tag", m_Tag);
            ar("m_Weight", m_Weight);
        }
    };

    // Left out of SetUpTestSuite, so there is no name to store under "$type" when it is written.
    struct Unregistered : Shape
    {
        void Serialize(Engine::Archive&) override {}
    };
}

namespace
{
    class TypeRegistryTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            RegisterTestTypes();
            // Both bases are listed, which lets a Multi be created for a Shape field. A run that
            // repeats the suite in one process registers the same name and class again, and the
            // registry accepts that.
            Engine::TypeRegistry::Instance().Register<Multi, Shape, Tagged>("Test.Multi");
        }
    };

    // Reads the text into a throwaway Drawing and returns the error message, or "no error" when
    // the read succeeds, so that a failure that does not come shows as a plain string mismatch.
    // Malformed JSON raises the parser's own exception, which is not caught here and ends the
    // test.
    std::string ReadDrawingError(const std::string& text)
    {
        Drawing drawing;
        try
        {
            Engine::FromJson(json::parse(text), drawing, "Drawing.json");
        }
        catch (const Engine::SerializationError& error)
        {
            return error.what();
        }
        return "no error";
    }
}

TEST_F(TypeRegistryTest, PolymorphicFieldsAndArraysStoreTheirClass)
{
    Drawing drawing;
    auto square = std::make_unique<Square>();
    square->m_Side = 4.0f;
    auto inside = std::make_unique<Circle>();
    inside->m_Radius = 3.0f;
    square->m_Inside = std::move(inside);
    drawing.m_Main = std::move(square);
    drawing.m_Shapes.push_back(std::make_unique<Circle>());
    // An empty pointer has to keep its place in the array as null; dropping it would shift the
    // index of the shapes after it.
    drawing.m_Shapes.push_back(nullptr);
    auto multi = std::make_unique<Multi>();
    multi->m_Tag = 7;
    multi->m_Weight = 0.5f;
    drawing.m_Shapes.push_back(std::move(multi));
    auto ported = std::make_unique<Ported>();
    ported->m_Power = 5;
    drawing.m_Shapes.push_back(std::move(ported));

    json written = Engine::ToJson(drawing);
    // Both sides are parsed JSON, so spacing and the order of keys do not matter, while the order
    // of the array does. The numbers used are exact in binary, which makes plain equality work.
    EXPECT_EQ(written, json::parse(R"({
        "m_Main": {"$type": "Test.Square", "m_Side": 4.0,
                   "m_Inside": {"$type": "Test.Circle", "m_Radius": 3.0}},
        "m_Nothing": null,
        "m_Shapes": [{"$type": "Test.Circle", "m_Radius": 1.0}, null,
                     {"$type": "Test.Multi", "m_Tag": 7, "m_Weight": 0.5},
                     {"$type": "Test.Ported", "m_Power": 5}]})"));

    Drawing read;
    // Starts with an object so that the read has something to clear: the stored null must replace
    // it with an empty pointer, not leave it alone.
    read.m_Nothing = std::make_unique<Circle>();
    Engine::FromJson(written, read);
    auto* readSquare = dynamic_cast<Square*>(read.m_Main.get());
    ASSERT_NE(readSquare, nullptr);
    EXPECT_EQ(readSquare->m_Side, 4.0f);
    // The hook is declared on Square only, yet runs when read through a Shape field.
    EXPECT_EQ(readSquare->m_AfterCalls, 1);
    auto* readInside = dynamic_cast<Circle*>(readSquare->m_Inside.get());
    ASSERT_NE(readInside, nullptr);
    EXPECT_EQ(readInside->m_Radius, 3.0f);
    EXPECT_EQ(read.m_Nothing, nullptr);

    ASSERT_EQ(read.m_Shapes.size(), 4u);
    EXPECT_NE(dynamic_cast<Circle*>(read.m_Shapes[0].get()), nullptr);
    EXPECT_EQ(read.m_Shapes[1], nullptr);
    auto* readMulti = dynamic_cast<Multi*>(read.m_Shapes[2].get());
    ASSERT_NE(readMulti, nullptr);
    // The field points at the Shape part of the Multi, so the right tag and weight show that the
    // address was adjusted both when writing and when creating.
    EXPECT_EQ(readMulti->m_Tag, 7);
    EXPECT_EQ(readMulti->m_Weight, 0.5f);
    auto* readPorted = dynamic_cast<Ported*>(read.m_Shapes[3].get());
    ASSERT_NE(readPorted, nullptr);
    EXPECT_EQ(readPorted->m_Power, 5);
    // Built by the registered factory, not default construction.
    EXPECT_EQ(readPorted->m_Ports, (std::vector<std::string>{"In", "Out"}));
}

TEST_F(TypeRegistryTest, PolymorphicReadErrorsNameTheClassAndPath)
{
    struct Case
    {
        std::string Json;
        std::string Error;
    };
    // A wrong class name is reported at the "$type" member, but an absent one at the object around
    // it, as there is no member to point at. Array elements appear by index counted from 0, so the
    // shape after the null is /m_Shapes/1.
    const Case cases[] = {
        {R"({"m_Main": 5})", "Drawing.json: /m_Main: expected an object or null, got a number"},
        {R"({"m_Main": {"m_Radius": 1}})", "Drawing.json: /m_Main: missing \"$type\""},
        {R"({"m_Main": {"$type": 3}})", "Drawing.json: /m_Main/$type: expected a class name, got a number"},
        {R"({"m_Shapes": [null, {"$type": "Test.Unrelated"}]})",
         "Drawing.json: /m_Shapes/1/$type: class 'Test.Unrelated' is not a Shape"},
        {R"({"m_Main": {"$type": "Test.Weapon"}})",
         "Drawing.json: /m_Main/$type: class 'Test.Weapon' is not a Shape"},
        {R"({"m_Main": {"$type": "Test.Square", "m_Inside": {"$type": "Test.Circle", "m_Radius": [1]}}})",
         "Drawing.json: /m_Main/m_Inside/m_Radius: expected a number, got an array"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadDrawingError(c.Json), c.Error) << c.Json;
}

TEST_F(TypeRegistryTest, NestingWithoutEndFailsInsteadOfOverflowingTheStack)
{
    // Builds a chain of squares, each in the m_Inside of the one before, with null in the
    // innermost. Two levels give {"m_Main": {"$type": "Test.Square", "m_Inside": {"$type":
    // "Test.Square", "m_Inside": null}}}; the last brace closes the drawing itself.
    auto nested = [](int levels) {
        std::string text = R"({"m_Main": )";
        for (int i = 0; i < levels; ++i) text += R"({"$type": "Test.Square", "m_Inside": )";
        text += "null";
        for (int i = 0; i < levels; ++i) text += "}";
        return json::parse(text + "}");
    };

    Drawing deep;
    Engine::FromJson(nested(200), deep);
    int depth = 0;
    // The static_cast is valid because the generated text holds nothing but squares.
    for (Shape* shape = deep.m_Main.get(); shape; shape = static_cast<Square*>(shape)->m_Inside.get()) ++depth;
    EXPECT_EQ(depth, 200);

    Drawing endless;
    try
    {
        Engine::FromJson(nested(100000), endless, "Deep.json");
        FAIL() << "a document nested 100000 levels deep was read";
    }
    catch (const Engine::SerializationError& error)
    {
        // Message and File are compared separately, since what() also carries the path, which
        // would be hundreds of steps long here. 200 levels pass the limit of 512, 100000 do not.
        EXPECT_EQ(error.Message(), "nested deeper than 512 levels");
        EXPECT_EQ(error.File(), "Deep.json");
    }
}

TEST_F(TypeRegistryTest, WritingAnUnregisteredClassFails)
{
    Drawing drawing;
    drawing.m_Shapes.push_back(std::make_unique<Unregistered>());
    try
    {
        Engine::ToJson(drawing);
        FAIL() << "an unregistered class was written";
    }
    catch (const Engine::SerializationError& error)
    {
        // No file name stands in front of the path because ToJson was given none, and the class
        // appears under its C++ name for want of a registered one.
        EXPECT_STREQ(error.what(), "/m_Shapes/0: class SerializationTests::Unregistered is not registered");
    }
}

TEST_F(TypeRegistryTest, RegistrationIsExactAndRepeatable)
{
    Engine::TypeRegistry registry;
    const Engine::TypeRecord& circle =
        registry.Register<Circle, Shape>("Circle", {.Title = "Round thing", .Keywords = {"disc"}, .Icon = "IconCircle"});
    // Again with the same name and class: harmless, the first record stays.
    EXPECT_EQ((&registry.Register<Circle, Shape>("Circle")), &circle);
    // The repeated call passed no title, so finding the first one here shows that it did not
    // overwrite the record with default metadata.
    EXPECT_EQ(circle.Info().Name, "Circle");
    EXPECT_EQ(circle.Info().Title, "Round thing");

    struct Case
    {
        std::function<void()> Register;
        std::string Error;
    };
    // A name belongs to one class and a class to one name: the cases try a taken name for a new
    // class, a second name for a known class, and an empty name.
    const Case cases[] = {
        {[&] { registry.Register<Square, Shape>("Circle"); },
         "class name 'Circle' is already registered for SerializationTests::Circle"},
        {[&] { registry.Register<Circle, Shape>("Round"); }, "SerializationTests::Circle is already registered as 'Circle'"},
        {[&] { registry.Register<Square, Shape>(""); }, "a registered class needs a name"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.Register();
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for: " << c.Error;
        }
        catch (const Engine::ArgumentError& error)
        {
            EXPECT_EQ(std::string(error.what()), c.Error);
        }
    }
    // A refused registration must leave nothing behind, neither the new name nor the new class.
    EXPECT_EQ(registry.Find("Round"), nullptr);
    EXPECT_EQ(registry.Find<Square>(), nullptr);
}

TEST_F(TypeRegistryTest, LooksUpByNameAndTypeAndCreatesOnlyAsRegisteredBases)
{
    Engine::TypeRegistry registry;
    registry.Register<Square, Shape>("Zed");
    registry.Register<Circle, Shape>("Alpha");
    registry.Register<Unrelated>("Middle");

    std::vector<std::string> names;
    for (const Engine::TypeRecord* record : registry.All()) names.push_back(record->Name());
    // All sorts by name: the classes went in as Zed, Alpha, Middle.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Middle", "Zed"}));

    ASSERT_NE(registry.Find("Alpha"), nullptr);
    EXPECT_EQ(registry.Find("Alpha")->Type(), typeid(Circle));
    EXPECT_EQ(registry.Find<Circle>(), registry.Find("Alpha"));
    EXPECT_EQ(registry.Find("alpha"), nullptr);

    EXPECT_TRUE(registry.Find("Alpha")->IsA<Shape>());
    EXPECT_TRUE(registry.Find("Alpha")->IsA<Circle>());
    EXPECT_FALSE(registry.Find("Middle")->IsA<Shape>());
    EXPECT_NE(dynamic_cast<Circle*>(registry.Create<Shape>("Alpha").get()), nullptr);
    // Being registered is not enough. Middle is known but has no Shape base, and Nothing is not
    // known at all; both give null where a read from JSON would throw.
    EXPECT_EQ(registry.Create<Shape>("Middle"), nullptr);
    EXPECT_EQ(registry.Create<Shape>("Nothing"), nullptr);
    EXPECT_NE(registry.Create<Unrelated>("Middle"), nullptr);

    // The process-wide registry carries the catalogue metadata it was given.
    const Engine::TypeRecord* global = Engine::TypeRegistry::Instance().Find("Test.Circle");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->Info().Category, "Shapes");
    EXPECT_EQ(global->Info().Version, 2);
    EXPECT_EQ(Engine::TypeRegistry::NameOf(typeid(Circle)), "Test.Circle");
    // Shape has no registered name, so NameOf falls back on its C++ name.
    EXPECT_EQ(Engine::TypeRegistry::NameOf(typeid(Shape)), "SerializationTests::Shape");
}
