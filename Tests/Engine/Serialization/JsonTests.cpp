/*
 * Checks the text side of serialization: the layout WriteJson produces, a round trip through a
 * file, and the errors for missing or malformed input.
 */
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Tests/Engine/Serialization/TestTypes.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Json, WriteJsonIndentsTwoSpacesWithSortedKeys)
{
    // The keys are given out of order on purpose. "$type" comes first because $ sorts before
    // letters; array items keep their order, and the text ends with a newline.
    nlohmann::json document = nlohmann::json::parse(R"({"m_B": [1, {"z": null, "a": true}], "$type": "X", "m_A": 0.5})");
    EXPECT_EQ(Engine::WriteJson(document), R"({
  "$type": "X",
  "m_A": 0.5,
  "m_B": [
    1,
    {
      "a": true,
      "z": null
    }
  ]
}
)");
}

TEST(Json, FileRoundTripAndReadErrorsNameTheFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "veltrane_serialization_json_test.json";
    nlohmann::json document = {{"m_Name", "Sword"}, {"m_Values", {1, 2.5, "three"}}};
    Engine::WriteJsonFile(file, document);
    EXPECT_EQ(Engine::ReadJsonFile(file), document);
    std::filesystem::remove(file);

    try
    {
        // The file was just removed, so it is certainly missing. The second argument replaces the
        // path on disk in the message.
        Engine::ReadJsonFile(file, "Content/Gone.json");
        FAIL() << "a missing file was read";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_STREQ(error.what(), "Content/Gone.json: cannot read the file");
    }
    try
    {
        Engine::ParseJson("{\"a\": 1,\n \"b\" 2}", "Inline.json");
        FAIL() << "malformed text was parsed";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_EQ(error.File(), "Inline.json");
        EXPECT_EQ(error.Message(),
                  "malformed JSON at line 2, column 6: syntax error while parsing object separator - unexpected number "
                  "literal; expected ':'");
    }
    try
    {
        // This is valid JSON syntax, but 1e400 exceeds the largest double, about 1.8e308, so the
        // message names the number and gives no position.
        Engine::ParseJson(R"({"m_Power": 1e400})", "Huge.json");
        FAIL() << "a number beyond a double was parsed";
    }
    catch (const Engine::SerializationError& error)
    {
        EXPECT_STREQ(error.what(), "Huge.json: malformed JSON: number overflow parsing '1e400'");
    }
}
