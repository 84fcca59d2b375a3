#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{
    // Parses text; malformed input is a SerializationError naming the file with nlohmann's line and column.
    nlohmann::json ParseJson(std::string_view text, const std::string& file = {});

    // Reads and parses a file. `file` is the name used in errors (defaults to the path itself).
    nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& file = {});

    // Two-space indent, keys in sorted order and a final newline, so written files diff cleanly.
    std::string WriteJson(const nlohmann::json& json);
    void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& json);

    // "null", "a boolean", "a number", "a string", "an array" or "an object", for error messages.
    std::string_view DescribeJson(const nlohmann::json& json);
}
