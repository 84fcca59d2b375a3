#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{
    // Parses text; malformed input is a SerializationError naming the file with nlohmann's line and column.
    nlohmann::json ParseJson(std::string_view text, const std::string& file = {});

    // The largest file ReadJsonFile takes (16 MiB): the bundled assets and scenes are a few kilobytes.
    inline constexpr size_t MAX_JSON_FILE_BYTES = size_t{16} << 20;

    // Reads and parses a regular file of at most MAX_JSON_FILE_BYTES; anything else is refused with a
    // SerializationError. `file` is the name used in errors (defaults to the path itself).
    nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& file = {});

    // Two-space indent, keys in sorted order and a final newline, so written files diff cleanly.
    std::string WriteJson(const nlohmann::json& json);
    void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& json);

    // "null", "a boolean", "a number", "a string", "an array" or "an object", for error messages.
    std::string_view DescribeJson(const nlohmann::json& json);
}
