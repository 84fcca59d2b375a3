/*
 * Checks a value that can hold nothing, a truth value, a number, text, a colour, a vector, a
 * rotation, a scene object or an asset. Most tests are tables of values built from plain C++ types
 * and compared with the expected kind, text, truth value or JSON. Three ways of reading are kept
 * apart: exact reads throw on another kind, lenient reads answer an empty result, and conversions
 * throw only when a value has no sensible meaning in the wanted type. The storage tests write
 * values to JSON and read them back through a context that turns object paths and asset names into
 * live references.
 */
#include "Framework/Variables/DynamicValue.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/ArchiveContext.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/RegisterProperties.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using Veltrane::Runtime::Variables::ConversionError;
    using Veltrane::Runtime::Variables::DynamicValue;
    using Veltrane::Runtime::Variables::DynamicValueKind;
    namespace Common = Veltrane::Runtime::Common;

    const double NaN = std::numeric_limits<double>::quiet_NaN();

    // Connects the archive to one scene: object references are written as the object's path and
    // found again by that path. It keeps a reference to the scene and owns nothing, so the scene
    // has to outlive it. ObjectPath reads through its pointer, so it must be given an object that
    // is not null.
    class SceneContext : public Engine::ArchiveContext
    {
    public:
        SceneContext(Engine::Scene& scene, Engine::AssetDatabase* assets) : ArchiveContext(assets), m_Scene(scene) {}
        Engine::GameObject* ResolveObject(std::string_view path, Engine::Archive&) override { return m_Scene.Find(path); }
        std::string ObjectPath(const Engine::GameObject* object, Engine::Archive&) override { return object->Path(); }

    private:
        Engine::Scene& m_Scene;
    };

    class DynamicValueTest : public ::testing::Test
    {
    protected:
        // Declared first because members are initialised in order and m_Hero is created from this
        // scene.
        Engine::Scene m_Scene;
        Engine::GameObject& m_Hero = m_Scene.CreateGameObject("Hero");
        std::shared_ptr<Common::Sprite> m_Sprite = std::make_shared<Common::Sprite>("Coin");
        std::shared_ptr<Common::RenderTexture> m_Render = std::make_shared<Common::RenderTexture>("Feed");
        std::shared_ptr<Common::Material> m_Material = std::make_shared<Common::Material>("Steel");
    };

    TEST_F(DynamicValueTest, ExactTypeTestsAcceptOnlyTheStoredTypeWhileTheTextureTestAcceptsEveryTexture)
    {
        // TextureExact is the answer of Is<Texture>(), AnyTexture that of IsTexture(). The two
        // differ for a render texture, which is false for the first and true for the second.
        struct Case
        {
            DynamicValue Value;
            DynamicValueKind Kind;
            bool Number, Object, Sprite, TextureExact, AnyTexture;
        };
        // A null object pointer and an empty asset pointer both become None, so a value of kind
        // GameObject or Asset began with a real reference. The integer 7 is stored as a Number,
        // while the text "7" stays Text and is not parsed.
        const std::vector<Case> cases = {
            {DynamicValue(), DynamicValueKind::None, false, false, false, false, false},
            {DynamicValue(true), DynamicValueKind::Bool, false, false, false, false, false},
            {DynamicValue(2.5), DynamicValueKind::Number, true, false, false, false, false},
            {DynamicValue(7), DynamicValueKind::Number, true, false, false, false, false},
            {DynamicValue("7"), DynamicValueKind::Text, false, false, false, false, false},
            {DynamicValue(Engine::Vector3{1, 2, 3}), DynamicValueKind::Vector3, false, false, false, false, false},
            {DynamicValue(&m_Hero), DynamicValueKind::GameObject, false, true, false, false, false},
            {DynamicValue(static_cast<Engine::GameObject*>(nullptr)), DynamicValueKind::None, false, false, false, false, false},
            {DynamicValue(m_Sprite), DynamicValueKind::Asset, false, false, true, false, false},
            {DynamicValue(std::make_shared<Common::Texture>("Plain")), DynamicValueKind::Asset, false, false, false, true, true},
            {DynamicValue(m_Render), DynamicValueKind::Asset, false, false, false, false, true},
            {DynamicValue(m_Material), DynamicValueKind::Asset, false, false, false, false, false},
            {DynamicValue(std::shared_ptr<Common::Sprite>()), DynamicValueKind::None, false, false, false, false, false},
        };
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(c.Value.Kind(), c.Kind);
            EXPECT_EQ(c.Value.Is<double>(), c.Number);
            EXPECT_EQ(c.Value.Is<Engine::GameObject>(), c.Object);
            EXPECT_EQ(c.Value.Is<Common::Sprite>(), c.Sprite);
            EXPECT_EQ(c.Value.Is<Common::Texture>(), c.TextureExact);
            EXPECT_EQ(c.Value.IsTexture(), c.AnyTexture);
        }
    }

    TEST_F(DynamicValueTest, TextFormShowsNumbersInShortestRoundTripFormAndEveryOtherKindReadably)
    {
        Engine::GameObject& doomed = m_Scene.CreateGameObject("Doomed");
        // The value is taken while the object is alive and printed after it is destroyed. The
        // expected text is empty, not the old name.
        DynamicValue destroyed(&doomed);
        Engine::Object::Destroy(&doomed);

        struct Case
        {
            DynamicValue Value;
            std::string Text;
        };
        // Float components print in their own shortest form: 0.1f gives 0.1, where widening it to
        // double first would give 0.10000000149011612. The Quaternion constructor takes w first
        // but the text ends with it, so (1, 0, 0, 0) prints as (0, 0, 0, 1). Text comes back
        // unchanged, including its trailing space.
        const std::vector<Case> cases = {
            {DynamicValue(), ""},
            {DynamicValue(true), "True"},
            {DynamicValue(false), "False"},
            {DynamicValue(2.5), "2.5"},
            {DynamicValue(2.0), "2"},
            {DynamicValue(0.1), "0.1"},
            {DynamicValue(1e21), "1e+21"},
            {DynamicValue(-3), "-3"},
            {DynamicValue(NaN), "NaN"},
            {DynamicValue("as is "), "as is "},
            {DynamicValue(Engine::Color{1.0f, 0.5f, 0.0f, 0.1f}), "RGBA(1, 0.5, 0, 0.1)"},
            {DynamicValue(Engine::Vector3{1.0f, 2.5f, -3.0f}), "(1, 2.5, -3)"},
            {DynamicValue(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), "(0, 0, 0, 1)"},
            {DynamicValue(&m_Hero), "Hero"},
            {destroyed, ""},
            {DynamicValue(m_Sprite), "Coin"},
        };
        for (const Case& c : cases) EXPECT_EQ(c.Value.ToString(), c.Text);
    }

    TEST_F(DynamicValueTest, TruthConversionKeepsTruthValuesReadsNumbersAndRefusesTheRest)
    {
        struct Case
        {
            DynamicValue Value;
            bool Expected;
        };
        // Numbers are true when they differ from zero, so -0.0 is false and NaN, which equals
        // nothing, is true. Text may be surrounded by white space: " false\n" still reads as
        // false.
        const std::vector<Case> converts = {
            {DynamicValue(), false},      {DynamicValue(true), true},   {DynamicValue(false), false},
            {DynamicValue(0.0), false},   {DynamicValue(-0.0), false},  {DynamicValue(2.5), true},
            {DynamicValue(-1), true},     {DynamicValue(NaN), true},    {DynamicValue("True"), true},
            {DynamicValue(" false\n"), false},
        };
        for (const Case& c : converts) EXPECT_EQ(c.Value.ToBool(), c.Expected) << c.Value.ToString();

        // Empty text is refused although None converts to false, and a zero vector is refused too:
        // there is no general rule that an empty or zero value means false.
        const std::vector<DynamicValue> refuses = {
            DynamicValue("yes"), DynamicValue(""), DynamicValue(Engine::Color{1, 1, 1, 1}),
            DynamicValue(Engine::Vector3{0, 0, 0}), DynamicValue(Engine::Quaternion(1, 0, 0, 0)), DynamicValue(&m_Hero),
            DynamicValue(m_Sprite)};
        for (const DynamicValue& value : refuses) EXPECT_THROW(value.ToBool(), ConversionError) << value.ToString();
    }

    TEST_F(DynamicValueTest, ExactReadsOfAnotherKindAreInvalidCasts)
    {
        // An integer is stored as a number, so this exact read succeeds. The reads below get no
        // conversion: true does not read as a number here, although TryNumber answers 1 for it.
        // None counts as another kind as well.
        EXPECT_DOUBLE_EQ(DynamicValue(3).AsNumber(), 3.0);
        EXPECT_THROW(DynamicValue(2.5).AsColor(), Engine::InvalidCast);
        EXPECT_THROW(DynamicValue(true).AsNumber(), Engine::InvalidCast);
        EXPECT_THROW(DynamicValue().AsVector3(), Engine::InvalidCast);
        EXPECT_THROW(DynamicValue(Engine::Vector3{}).AsRotation(), Engine::InvalidCast);
        EXPECT_THROW(DynamicValue(m_Sprite).AsGameObject(), Engine::InvalidCast);
        EXPECT_THROW(DynamicValue(&m_Hero).AsAsset(), Engine::InvalidCast);
        EXPECT_THROW(DynamicValue(1).AsText(), Engine::InvalidCast);
    }

    TEST_F(DynamicValueTest, LenientReadsAnswerNothingForAnotherKind)
    {
        // The lenient reads cross between truth values and numbers in both directions, but do not
        // parse text: "2" gives no number.
        EXPECT_EQ(DynamicValue(true).TryNumber(), 1.0);
        EXPECT_EQ(DynamicValue("2").TryNumber(), std::nullopt);
        EXPECT_EQ(DynamicValue(0.0).TryBool(), false);
        // The asset read follows inheritance, so a render texture is answered as a Texture even
        // though Is<Texture>() is false for it. An asset of an unrelated class gives null.
        EXPECT_EQ(DynamicValue(m_Render).GetAsset<Common::Texture>(), m_Render);
        EXPECT_EQ(DynamicValue(m_Render).GetAsset<Common::Sprite>(), nullptr);
        EXPECT_EQ(DynamicValue(2.0).GetGameObject(), nullptr);

        Engine::GameObject& doomed = m_Scene.CreateGameObject("Doomed");
        DynamicValue value(&doomed);
        Engine::Object::Destroy(&doomed);
        // Destroying the object does not change the kind. Is<GameObject>() stays true while the
        // pointer read gives null, so a caller has to test the pointer and not just the kind.
        EXPECT_TRUE(value.Is<Engine::GameObject>());
        EXPECT_EQ(value.AsGameObject(), nullptr);
    }

    TEST_F(DynamicValueTest, StoresCompactlyWithoutTypeNamesAndReadsBack)
    {
        // Types are registered before the asset is loaded, because Coin.json names its class only
        // through the "$type" text.
        Common::RegisterProperties();
        // The process id in the folder name keeps test runs that overlap from sharing files.
        const auto folder = std::filesystem::temp_directory_path() / ("veltrane-dynamic-value-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before the database reads it.
        std::ofstream(folder / "Coin.json") << R"({"$type": "Sprite"})";
        Engine::AssetDatabase assets(folder);
        SceneContext context(m_Scene, &assets);
        // The coin has to come from the database, because it is stored by its file name. The
        // fixture's sprite is made in memory and has no file.
        const std::shared_ptr<Engine::Asset> coin = assets.LoadAsset("Coin.json");

        struct Case
        {
            DynamicValue Value;
            std::string Json;
        };
        // The expected text lists the keys alphabetically because nlohmann::json sorts them by
        // default, so a colour starts with "a". The set of keys is what tells the kinds apart on
        // reading: r, g, b, a for a colour, x, y, z for a vector, the same with w for a rotation,
        // and "$object" or "$asset" for references.
        const std::vector<Case> cases = {
            {DynamicValue(), "null"},
            {DynamicValue(true), "true"},
            {DynamicValue(2.5), "2.5"},
            {DynamicValue("hi"), R"("hi")"},
            {DynamicValue(Engine::Color{1.0f, 0.5f, 0.25f, 0.0f}), R"({"a":0.0,"b":0.25,"g":0.5,"r":1.0})"},
            {DynamicValue(Engine::Vector3{0.1f, 2.0f, -3.0f}), R"({"x":0.1,"y":2.0,"z":-3.0})"},
            {DynamicValue(Engine::Quaternion(1.0f, 0.0f, 0.5f, 0.0f)), R"({"w":1.0,"x":0.0,"y":0.5,"z":0.0})"},
            {DynamicValue(&m_Hero), R"({"$object":"Hero"})"},
            {DynamicValue(coin), R"({"$asset":"Coin.json"})"},
        };
        for (const Case& c : cases)
        {
            // The cases are const, so writing works on a copy.
            DynamicValue written = c.Value;
            const nlohmann::json out = Engine::ToJson(written, &context);
            EXPECT_EQ(out.dump(), c.Json);
            DynamicValue read;
            // The same context serves both directions, so the path "Hero" leads back to the same
            // object and "Coin.json" to an asset equal to the stored one.
            Engine::FromJson(out, read, "value.json", &context);
            EXPECT_TRUE(read == c.Value) << c.Json;
        }
        std::filesystem::remove_all(folder);
    }

    TEST_F(DynamicValueTest, ReadingAnUnknownShapeFailsNamingTheFileAndField)
    {
        // Puts the value under a named field, so that an error has a field to name besides the
        // file.
        struct Holder
        {
            DynamicValue m_Value;
            void Serialize(Engine::Archive& ar) { ar("m_Value", m_Value); }
        };
        // Near misses of the valid shapes: x and y without z, a colour without its alpha, an
        // array, and references to an object and an asset that do not exist. A partial vector or
        // colour must fail and not be filled up with defaults.
        const std::vector<std::string> bad = {
            R"({"m_Value": {"x": 1, "y": 2}})",
            R"({"m_Value": {"r": 1, "g": 1, "b": 1}})",
            R"({"m_Value": [1, 2, 3]})",
            R"({"m_Value": {"$object": "Nobody"}})",
            R"({"m_Value": {"$asset": "Missing.json"}})",
        };
        for (const std::string& text : bad)
        {
            Holder holder;
            // The message has to be examined, so the exception is caught by hand. Reaching
            // ADD_FAILURE means that the bad text was accepted, and an exception of another type
            // leaves the test body and fails the test.
            try
            {
                Engine::FromJson(Engine::ParseJson(text), holder, "Scenes/Arena.json");
                ADD_FAILURE() << "read " << text;
            }
            catch (const Engine::SerializationError& error)
            {
                const std::string message = error.what();
                EXPECT_NE(message.find("Scenes/Arena.json"), std::string::npos) << message;
                EXPECT_NE(message.find("m_Value"), std::string::npos) << message;
            }
        }
    }
}
