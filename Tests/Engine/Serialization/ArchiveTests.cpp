/*
 * Puts values through Engine::ToJson and Engine::FromJson and checks the JSON that comes out, the
 * values that go back in, and the exact text of the errors. The local structs each list their
 * fields once in Serialize, and that one method serves both writing and reading. Table-driven
 * tests turn a thrown SerializationError into its message, so accepted and refused input can be
 * compared as plain strings. The messages are compared whole, so rewording one in the engine means
 * changing the expected text here as well.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Tests/Engine/Serialization/TestTypes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

using namespace SerializationTests;
using nlohmann::json;

namespace
{
    // Gives each AllKinds field a value other than its default. A field the archive skipped would
    // then keep its default in the object being read, and the equality check of the round trip
    // would fail. A field added to AllKinds needs a line here too, or its loss would go unnoticed.
    AllKinds ChangedEverywhere()
    {
        AllKinds v;
        v.m_Flag = false;
        // The integers sit at the ends of their ranges, where a detour through a wrong type shows.
        // The largest uint64_t, for example, has no exact double.
        v.m_Int8 = std::numeric_limits<int8_t>::min();
        v.m_UInt8 = std::numeric_limits<uint8_t>::max();
        v.m_Int16 = std::numeric_limits<int16_t>::min();
        v.m_UInt16 = std::numeric_limits<uint16_t>::max();
        v.m_Int32 = std::numeric_limits<int32_t>::min();
        v.m_UInt32 = std::numeric_limits<uint32_t>::max();
        v.m_Int64 = std::numeric_limits<int64_t>::min();
        v.m_UInt64 = std::numeric_limits<uint64_t>::max();
        // 0.1 has no exact binary form, and 0.1f and 0.1 are two different values, so the float
        // must be stored without showing the extra digits it gains as a double.
        v.m_Float = 0.1f;
        v.m_Double = 0.1;
        // The quotes and the newline need escaping in JSON, and \xC3\xBC is one two-byte UTF-8
        // character. The space after it also ends the hex escape, which would otherwise take in
        // the letter a.
        v.m_Text = "with \"quotes\", \xC3\xBC and a\nnewline";
        v.m_Id = "Slash";
        v.m_Property = "Power";
        v.m_Vector2 = {-1.5f, 2.25f};
        v.m_Vector3 = {0.1f, -0.2f, 0.3f};
        v.m_Vector4 = {5.0f, 6.0f, 7.0f, 8.0f};
        // The constructor takes w first: this is w 0.5, x -0.5, y 0.5, z -0.5, as the stored shape
        // in the round trip test spells out.
        v.m_Rotation = Engine::Quaternion(0.5f, -0.5f, 0.5f, -0.5f);
        v.m_Color = {0.25f, 0.5f, 0.75f, 0.125f};
        v.m_Mode = Mode::Unscaled;
        v.m_Phase = AllKinds::Phase::Strike;
        // An empty list has to replace the default {1, 2} when read, not count as a missing field.
        v.m_Numbers = {};
        v.m_Bits = {false, true, false};
        v.m_Table = {{}, {"x", "y"}};
        v.m_Triple = {-1.0f, 0.0f, FLT_MAX};
        // The default is 5, so reading the stored null has to clear the optional.
        v.m_Maybe = std::nullopt;
        v.m_Inner = {9, "changed"};
        v.m_Inners = {{3, "a"}, {4, "b"}, {5, ""}};
        return v;
    }

    // Reads the text as a single T and returns either the printed value or the error message, so
    // one table can hold good and bad input for several types. No file name is passed, so the
    // messages start directly with the complaint.
    template <class T>
    std::string ReadAs(const std::string& text)
    {
        T value{};
        try
        {
            Engine::FromJson(Engine::ParseJson(text), value);
        }
        catch (const Engine::SerializationError& error)
        {
            return error.what();
        }
        // Unary plus promotes int8_t and uint8_t to int, so they print as numbers and not as
        // characters.
        return fmt::format("{}", +value);
    }

    // Reads the text into a fresh AllKinds under the name Test.json and returns the error message.
    // The fallback "no error" equals none of the expected messages, so input that is wrongly
    // accepted fails its case.
    std::string ReadError(const std::string& text)
    {
        AllKinds value;
        try
        {
            Engine::FromJson(Engine::ParseJson(text), value, "Test.json");
        }
        catch (const Engine::SerializationError& error)
        {
            return error.what();
        }
        return "no error";
    }
}

TEST(Archive, RoundTripKeepsEveryFieldKind)
{
    AllKinds original = ChangedEverywhere();
    json written = Engine::ToJson(original);

    // The stored shapes designers see.
    EXPECT_EQ(written["m_Vector3"], json::parse(R"({"x": 0.1, "y": -0.2, "z": 0.3})"));
    // The components are named in JSON, so the w-first order of the constructor does not matter to
    // a reader of the file.
    EXPECT_EQ(written["m_Rotation"], json::parse(R"({"x": -0.5, "y": 0.5, "z": -0.5, "w": 0.5})"));
    EXPECT_EQ(written["m_Color"], json::parse(R"({"r": 0.25, "g": 0.5, "b": 0.75, "a": 0.125})"));
    EXPECT_EQ(written["m_Mode"], "Unscaled");
    EXPECT_EQ(written["m_Phase"], "Strike");
    EXPECT_EQ(written["m_Id"], "Slash");
    EXPECT_EQ(written["m_Property"], "Power");
    // Compared as text, because the point is the spelling: the float widened to a double would
    // print as 0.10000000149011612.
    EXPECT_EQ(written["m_Float"].dump(), "0.1");
    EXPECT_EQ(written["m_UInt64"], std::numeric_limits<uint64_t>::max());
    // The null has to be written out. If the key were left out, reading would keep the default 5
    // and the comparison with the original below would fail.
    EXPECT_TRUE(written["m_Maybe"].is_null());
    EXPECT_EQ(written["m_Inners"][1], json::parse(R"({"m_Count": 4, "m_Label": "b"})"));

    AllKinds read;
    Engine::FromJson(written, read);
    // AllKinds compares member by member and exactly, floats included, so no rounding is
    // tolerated.
    EXPECT_EQ(read, original);

    // Through text and back again gives the same text.
    std::string text = Engine::WriteJson(written);
    AllKinds reread;
    Engine::FromJson(Engine::ParseJson(text), reread);
    EXPECT_EQ(Engine::WriteJson(Engine::ToJson(reread)), text);
}

TEST(Archive, MissingFieldsKeepTheirDefaults)
{
    AllKinds fromEmpty;
    // 77 is neither the field's default -32 nor zero, so it shows that reading leaves an absent
    // field at whatever the object held before.
    fromEmpty.m_Int32 = 77;
    Engine::FromJson(json::object(), fromEmpty);
    AllKinds expected;
    expected.m_Int32 = 77;
    EXPECT_EQ(fromEmpty, expected);

    AllKinds partial;
    // Absent parts are kept at each depth: m_Vector3 takes x = 9 and keeps 2 and 3, and m_Inner
    // keeps its count of 1. List items are new objects instead, so m_Count becomes 0 and not the 2
    // of the default item. The unknown key is passed over without an error.
    Engine::FromJson(json::parse(R"({"m_Int32": 7, "m_Vector3": {"x": 9}, "m_Inner": {"m_Label": "x"},
                                     "m_Inners": [{"m_Label": "only"}], "m_Unknown": 1})"),
                     partial);
    EXPECT_EQ(partial.m_Int32, 7);
    EXPECT_EQ(partial.m_Vector3, Engine::Vector3(9.0f, 2.0f, 3.0f));
    EXPECT_EQ(partial.m_Inner, (Inner{1, "x"}));
    // A new array item starts from the item type's own defaults.
    EXPECT_EQ(partial.m_Inners, (std::vector<Inner>{{0, "only"}}));
    EXPECT_EQ(partial.m_Text, "text");
}

TEST(Archive, WrongKindOfValueNamesFileAndPath)
{
    // One wrong input and the whole message it must produce.
    struct Case
    {
        std::string Json;
        std::string Error;
    };
    // The path in a message is built from keys and zero-based indices, so /m_Table/1/0 is the
    // first item of the second row. A wrong value at the root has no path, and its message goes
    // straight from the file name to the complaint. 1e39 parses as a double but lies above
    // FLT_MAX, about 3.4e38, so it is refused only when it is read into the float.
    const Case cases[] = {
        {R"([1])", "Test.json: expected an object, got an array"},
        {R"({"m_Flag": 1})", "Test.json: /m_Flag: expected a boolean, got a number"},
        {R"({"m_Text": 5})", "Test.json: /m_Text: expected a string, got a number"},
        {R"({"m_Id": null})", "Test.json: /m_Id: expected a string, got null"},
        {R"({"m_Float": "big"})", "Test.json: /m_Float: expected a number, got a string"},
        {R"({"m_Float": 1e39})", "Test.json: /m_Float: expected a number in the range of a float, got 1e+39"},
        {R"({"m_Int32": 1.5})", "Test.json: /m_Int32: expected an integer, got 1.5"},
        {R"({"m_Numbers": {"a": 1}})", "Test.json: /m_Numbers: expected an array, got an object"},
        {R"({"m_Numbers": [1, "two"]})", "Test.json: /m_Numbers/1: expected an integer, got a string"},
        {R"({"m_Table": [["a"], [1]]})", "Test.json: /m_Table/1/0: expected a string, got a number"},
        {R"({"m_Triple": [1, 2]})", "Test.json: /m_Triple: expected an array of 3 items, got 2"},
        {R"({"m_Vector3": [1, 2, 3]})", "Test.json: /m_Vector3: expected an object, got an array"},
        {R"({"m_Rotation": {"w": true}})", "Test.json: /m_Rotation/w: expected a number, got a boolean"},
        {R"({"m_Inner": null})", "Test.json: /m_Inner: expected an object, got null"},
        {R"({"m_Maybe": "x"})", "Test.json: /m_Maybe: expected an integer, got a string"},
        {R"({"m_Inners": [{}, {"m_Count": true}]})", "Test.json: /m_Inners/1/m_Count: expected an integer, got a boolean"},
        {R"({"m_Mode": true})", "Test.json: /m_Mode: expected a name or a number, got a boolean"},
        {R"({"m_Mode": "Slow"})", "Test.json: /m_Mode: unknown Mode 'Slow' (expected one of: Game, Unscaled)"},
        {R"({"m_Mode": 2.5})", "Test.json: /m_Mode: expected an integer, got 2.5"},
    };
    // The input is added to the failure output, since the rows have no names of their own.
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.Json), c.Error) << c.Json;
}

TEST(Archive, IntegersAreRangeCheckedForTheirType)
{
    struct Case
    {
        std::string Json;
        // Points at one instantiation of ReadAs, which lets each row choose the type it is read
        // as.
        std::string (*Read)(const std::string&);
        std::string Expected;
    };
    // Most rows sit at a limit or one step past it. A number with a fraction or an exponent is
    // accepted if its value is whole and fits: 3.0 reads as 3, and 1e19 fits uint64_t, which ends
    // near 1.8e19, but not int64_t, which ends near 9.2e18. 1e300 has to be refused before any
    // cast, because converting a double that is out of the integer's range is undefined behaviour.
    const Case cases[] = {
        {"127", &ReadAs<int8_t>, "127"},
        {"-128", &ReadAs<int8_t>, "-128"},
        {"128", &ReadAs<int8_t>, "expected an integer in [-128, 127], got 128"},
        {"-1", &ReadAs<uint8_t>, "expected an integer in [0, 255], got -1"},
        {"65536", &ReadAs<uint16_t>, "expected an integer in [0, 65535], got 65536"},
        {"-2147483649", &ReadAs<int32_t>, "expected an integer in [-2147483648, 2147483647], got -2147483649"},
        {"3.0", &ReadAs<int32_t>, "3"},
        {"-9223372036854775808", &ReadAs<int64_t>, "-9223372036854775808"},
        {"9223372036854775808", &ReadAs<int64_t>,
         "expected an integer in [-9223372036854775808, 9223372036854775807], got 9223372036854775808"},
        {"18446744073709551615", &ReadAs<uint64_t>, "18446744073709551615"},
        {"-1", &ReadAs<uint64_t>, "expected an integer in [0, 18446744073709551615], got -1"},
        {"1e19", &ReadAs<uint64_t>, "10000000000000000000"},
        {"1e19", &ReadAs<int64_t>, "expected an integer in [-9223372036854775808, 9223372036854775807], got 1e+19"},
        {"1e300", &ReadAs<uint64_t>, "expected an integer in [0, 18446744073709551615], got 1e+300"},
        {"\"7\"", &ReadAs<int32_t>, "expected an integer, got a string"},
        // Integers in JSON read as numbers.
        {"3", &ReadAs<float>, "3"},
        {"-4", &ReadAs<double>, "-4"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Read(c.Json), c.Expected) << c.Json;
}

TEST(Archive, FloatsAreStoredShortestAndReadBackExactly)
{
    // The list covers both ends of the float range. 1e-45f rounds to the smallest subnormal, and
    // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is already 16777216 when
    // the test starts.
    for (float value : {0.1f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, 1e-45f, 16777217.0f})
    {
        json written = Engine::ToJson(value);
        float read = 0.0f;
        // Goes through the dumped text and not the json object, so the printed digits themselves
        // must be enough to restore the value.
        Engine::FromJson(Engine::ParseJson(written.dump()), read);
        EXPECT_EQ(read, value) << written.dump();
    }
    float typical = 0.3f;
    EXPECT_EQ(Engine::ToJson(typical).dump(), "0.3");

    // JSON has no notation for NaN or infinity, so writing has to refuse them instead of storing
    // something that reads back differently.
    float notANumber = std::nanf("");
    EXPECT_THROW(Engine::ToJson(notANumber), Engine::SerializationError);
    AllKinds infinite;
    infinite.m_Float = std::numeric_limits<float>::infinity();
    try
    {
        Engine::ToJson(infinite);
        FAIL() << "an infinite float was written";
    }
    catch (const Engine::SerializationError& error)
    {
        // Writing errors carry the path of the field too, but there is no file name in front
        // because none was given to ToJson.
        EXPECT_STREQ(error.what(), "/m_Float: cannot store a number that is not finite");
    }
}

TEST(Archive, EnumsAreWrittenByNameAndReadByNameOrNumber)
{
    // Holds the input, the underlying number the enum must end up with, and the text it is written
    // back as.
    struct Case
    {
        std::string Json;
        int32_t Expected;
        std::string Rewritten;
    };
    const Case cases[] = {
        {R"("Unscaled")", 1, R"("Unscaled")"},
        {"0", 0, R"("Game")"},
        {"1", 1, R"("Unscaled")"},
        // A number no name covers is kept, and written back as that number.
        {"7", 7, "7"},
        {"-3", -3, "-3"},
    };
    for (const Case& c : cases)
    {
        Mode mode = Mode::Game;
        Engine::FromJson(Engine::ParseJson(c.Json), mode);
        // Mode has the fixed underlying type int32_t, so it may hold 7 or -3 although no
        // enumerator has those values.
        EXPECT_EQ(static_cast<int32_t>(mode), c.Expected) << c.Json;
        EXPECT_EQ(Engine::ToJson(mode).dump(), c.Rewritten) << c.Json;
    }
    EXPECT_EQ(Engine::EnumToString(AllKinds::Phase::Strike), "Strike");
    // A value without a name gives an empty string, while a name that is not known gives nullopt.
    // Names are matched by case, so "game" is not Game.
    EXPECT_EQ(Engine::EnumToString(static_cast<Mode>(7)), "");
    EXPECT_EQ(Engine::EnumFromString<Mode>("Game"), Mode::Game);
    EXPECT_EQ(Engine::EnumFromString<Mode>("game"), std::nullopt);
}

namespace
{
    // Keeps a runtime list that is stored as a count, and rebuilds it after reading.
    struct Hooked
    {
        std::vector<int> m_Runtime;
        int32_t m_Count = 0;
        // The two counters show which hook ran and how often; Serialize leaves them out, so they
        // never reach the JSON.
        int Before = 0;
        int After = 0;

        void Serialize(Engine::Archive& ar) { ar("m_Count", m_Count); }
        // Has to run before Serialize, which would otherwise write an outdated m_Count. It changes
        // the object being written, so ToJson must work on the caller's own object for the test to
        // see Before rise.
        void OnBeforeSerialize()
        {
            ++Before;
            m_Count = static_cast<int32_t>(m_Runtime.size());
        }
        // Has to run after Serialize, since the length comes from the m_Count just read. Only that
        // length is restored: {4, 5, 6} is stored as 3 and would come back as three zeros.
        void OnAfterDeserialize()
        {
            ++After;
            m_Runtime.assign(static_cast<size_t>(m_Count), 0);
        }
    };

    struct Limits
    {
        float m_Min = 0.0f;
        float m_Max = 1.0f;

        void Serialize(Engine::Archive& ar)
        {
            ar("m_Min", m_Min);
            ar("m_Max", m_Max);
        }
        // The rule spans two fields, so it can be checked only once both have been read. It throws
        // an ArgumentError that knows nothing of files or paths; the archive has to add those.
        void OnAfterDeserialize()
        {
            if (m_Min > m_Max) throw Engine::ArgumentError("m_Min is above m_Max");
        }
    };

    // Wraps the limits in a list so that the path of a refused item contains an index.
    struct HasLimits
    {
        std::vector<Limits> m_Limits;
        void Serialize(Engine::Archive& ar) { ar("m_Limits", m_Limits); }
    };
}

TEST(Archive, HooksRunBeforeWritingAndAfterReading)
{
    Hooked source;
    source.m_Runtime = {4, 5, 6};
    json written = Engine::ToJson(source);
    EXPECT_EQ(source.Before, 1);
    EXPECT_EQ(source.After, 0);
    EXPECT_EQ(written, json::parse(R"({"m_Count": 3})"));

    std::vector<Hooked> read;
    // The second item has no fields at all, yet its hook must still run, with m_Count at its
    // default of 0.
    Engine::FromJson(json::parse(R"([{"m_Count": 2}, {}])"), read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].After, 1);
    EXPECT_EQ(read[0].Before, 0);
    EXPECT_EQ(read[0].m_Runtime.size(), 2u);
    EXPECT_EQ(read[1].After, 1);

    // A hook that rejects what was read still names the file and the object.
    HasLimits limits;
    try
    {
        // The first item keeps 0 and 1 and passes. The second reads m_Min = 2 and keeps m_Max = 1,
        // so its hook throws, and the path must say /m_Limits/1.
        Engine::FromJson(json::parse(R"({"m_Limits": [{}, {"m_Min": 2}]})"), limits, "Limits.json");
        FAIL() << "the hook's refusal was lost";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_STREQ(error.what(), "Limits.json: /m_Limits/1: m_Min is above m_Max");
    }
}

namespace
{
    struct Tuned
    {
        float m_Power = 50.0f;
        int32_t m_Level = 1;
        float m_Min = 0.0f;
        float m_Max = 1.0f;

        void Serialize(Engine::Archive& ar)
        {
            ar.Ranged("m_Power", m_Power, 0, 100);
            ar.Ranged("m_Level", m_Level, 1, 9);
            // m_Min and m_Max are plain members of Tuned but are stored one level down, under
            // m_Limits. The lambda captures by reference because reading assigns to the members.
            ar.Section("m_Limits", [&] {
                ar("m_Min", m_Min);
                ar("m_Max", m_Max);
            });
        }
    };
}

TEST(Archive, RangedAcceptsItsBoundsAndRefusesWhatLiesOutside)
{
    struct Case
    {
        std::string Json;
        std::string Error;
    };
    // An empty Error means the input must be accepted. Both bounds belong to the range, so 0, 100
    // and 9 pass. The type is checked before the range, which is why "high" is reported as not
    // being an integer.
    const Case cases[] = {
        {R"({"m_Power": 0, "m_Level": 9})", ""},
        {R"({"m_Power": 100})", ""},
        {R"({"m_Power": 100.5})", "/m_Power: expected a value in [0, 100], got 100.5"},
        {R"({"m_Level": 0})", "/m_Level: expected a value in [1, 9], got 0"},
        {R"({"m_Level": "high"})", "/m_Level: expected an integer, got a string"},
    };
    for (const Case& c : cases)
    {
        // A fresh object for each row, and an error text that stays empty unless something is
        // thrown.
        Tuned tuned;
        std::string error;
        try
        {
            Engine::FromJson(json::parse(c.Json), tuned);
        }
        catch (const Engine::SerializationError& e)
        {
            error = e.what();
        }
        EXPECT_EQ(error, c.Error) << c.Json;
    }
}

TEST(Archive, SectionGroupsFieldsUnderASubKey)
{
    Tuned tuned;
    tuned.m_Min = -2.0f;
    tuned.m_Max = 3.0f;
    json written = Engine::ToJson(tuned);
    EXPECT_EQ(written["m_Limits"], json::parse(R"({"m_Min": -2.0, "m_Max": 3.0})"));

    Tuned read;
    Engine::FromJson(written, read);
    EXPECT_EQ(read.m_Min, -2.0f);
    EXPECT_EQ(read.m_Max, 3.0f);

    // Without the m_Limits key the section's fields keep their defaults, like any absent field.
    Tuned untouched;
    Engine::FromJson(json::parse(R"({"m_Power": 1})"), untouched);
    EXPECT_EQ(untouched.m_Max, 1.0f);

    // A section that is present must be an object; a number in its place is an error and is not
    // treated as absent.
    EXPECT_THROW(Engine::FromJson(json::parse(R"({"m_Limits": 4})"), untouched), Engine::SerializationError);
}

namespace
{
    // Stands in for the scene's Ref<T>: an object path resolved through the archive's context.
    struct SceneLink
    {
        // Holds the path text itself, which is also what gets written back.
        std::string Resolved;
    };

    struct RecordingContext : Engine::ArchiveContext
    {
        std::vector<std::string> Asked;
        // Notes the path it was asked for and finds nothing. The null result does no harm because
        // the traits below ignore it.
        Engine::GameObject* ResolveObject(std::string_view path, Engine::Archive&) override
        {
            Asked.emplace_back(path);
            return nullptr;
        }
    };

    struct Linked
    {
        SceneLink m_Target;
        void Serialize(Engine::Archive& ar) { ar("m_Target", m_Target); }
    };
}

template <>
struct Engine::ArchiveTraits<SceneLink>
{
    // The archive already stands at the link's own value here, so "$object" is looked up inside
    // it.
    static void Read(Archive& ar, const nlohmann::json&, SceneLink& link)
    {
        ar("$object", link.Resolved);
        // The next line uses the context, so it relies on Fail not returning.
        if (!ar.Context()) ar.Fail("object references need a context");
        ar.Context()->ResolveObject(link.Resolved, ar);
    }
    // Needs no context, because the stored path is simply written out again. This lets the test
    // call ToJson without one.
    static void Write(Archive&, nlohmann::json& out, const SceneLink& link)
    {
        out = nlohmann::json::object({{"$object", link.Resolved}});
    }
};

TEST(Archive, CustomTraitsReachTheContextAndFailWithThePath)
{
    RecordingContext context;
    Linked linked;
    Engine::FromJson(json::parse(R"({"m_Target": {"$object": "Arena/Enemy"}})"), linked, "Scene.json", &context);
    EXPECT_EQ(context.Asked, std::vector<std::string>{"Arena/Enemy"});
    EXPECT_EQ(Engine::ToJson(linked), json::parse(R"({"m_Target": {"$object": "Arena/Enemy"}})"));

    // The base context has no scene to look in.
    Engine::ArchiveContext plain;
    try
    {
        Engine::FromJson(json::parse(R"({"m_Target": {"$object": "Arena/Enemy"}})"), linked, "Scene.json", &plain);
        FAIL() << "an object reference resolved without a scene";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_STREQ(error.what(), "Scene.json: /m_Target: object reference 'Arena/Enemy' needs a scene");
    }
}

TEST(Archive, PathEscapesSlashAndTildeInKeys)
{
    // Paths follow JSON Pointer, where ~ is written ~0 and / is written ~1, so the key a/b~c
    // becomes a~1b~0c. Item 0 is a number where a Vector2 object is expected, so reading stops
    // there and never reaches the wrong x in item 1.
    json document = json::parse(R"({"a/b~c": [0, {"x": "wrong"}]})");
    Engine::Archive ar = Engine::Archive::Reader(document, "Keys.json");
    std::vector<Engine::Vector2> values;
    try
    {
        // The key is passed as it stands in the document; the escaping applies only to the path in
        // errors.
        ar("a/b~c", values);
        FAIL() << "a wrong value was read";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_EQ(error.Path(), "/a~1b~0c/0");
        EXPECT_EQ(error.File(), "Keys.json");
        EXPECT_EQ(error.Message(), "expected an object, got a number");
    }
    // After the throw the archive is back at the root, so the key and index it had entered were
    // left again. A reader also refuses to hand out a node for changing.
    EXPECT_EQ(ar.Path(), "");
    EXPECT_THROW(ar.MutableNode(), Engine::InvalidOperation);
}
