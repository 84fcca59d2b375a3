#include "Engine/Serialization/Json.h"

#include "Engine/Serialization/SerializationError.h"

#include <fstream>
#include <sstream>

namespace Engine
{
    nlohmann::json ParseJson(std::string_view text, const std::string& file)
    {
        try
        {
            return nlohmann::json::parse(text);
        }
        catch (const nlohmann::json::exception& error)
        {
            // Keep nlohmann's "at line L, column C: ..." and drop its exception prefix. A number too
            // large for a double is not a parse error to nlohmann, and comes without a position.
            std::string detail = error.what();
            constexpr std::string_view POSITIONED = "parse error ";
            if (size_t at = detail.find(POSITIONED); at != std::string::npos)
                detail = " " + detail.substr(at + POSITIONED.size());
            else
                detail = ": " + (detail.starts_with("[") ? detail.substr(detail.find("] ") + 2) : detail);
            throw SerializationError(file, {}, "malformed JSON" + detail);
        }
    }

    nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& file)
    {
        const std::string name = file.empty() ? path.generic_string() : file;
        std::ifstream stream(path, std::ios::binary);
        if (!stream) throw SerializationError(name, {}, "cannot read the file");
        std::ostringstream text;
        text << stream.rdbuf();
        return ParseJson(text.str(), name);
    }

    std::string WriteJson(const nlohmann::json& json) { return json.dump(2) + "\n"; }

    void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& json)
    {
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream << WriteJson(json);
        if (!stream.flush()) throw SerializationError(path.generic_string(), {}, "cannot write the file");
    }

    std::string_view DescribeJson(const nlohmann::json& json)
    {
        switch (json.type())
        {
            case nlohmann::json::value_t::null: return "null";
            case nlohmann::json::value_t::boolean: return "a boolean";
            case nlohmann::json::value_t::number_integer:
            case nlohmann::json::value_t::number_unsigned:
            case nlohmann::json::value_t::number_float: return "a number";
            case nlohmann::json::value_t::string: return "a string";
            case nlohmann::json::value_t::array: return "an array";
            case nlohmann::json::value_t::object: return "an object";
            case nlohmann::json::value_t::binary:
            case nlohmann::json::value_t::discarded: break;
        }
        return "an unsupported value";
    }
}
