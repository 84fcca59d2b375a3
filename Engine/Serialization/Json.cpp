/*
 * Moves JSON between text, files and nlohmann values, and reports parse and file failures as
 * SerializationError with an empty JSON pointer, since they concern the whole document. Reading
 * checks what kind of file the path names, copies it in chunks up to the size limit, and hands the
 * text to ParseJson. Writing dumps the value to text and overwrites the target directly.
 */
#include "Engine/Serialization/Json.h"

#include "Engine/Serialization/SerializationError.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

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

    namespace
    {
        // What a path names when it is not a regular file, for the error.
        const char* KindOf(std::filesystem::file_type type)
        {
            // Each phrase has to read on after "it is ". A missing file does not get here, as
            // ReadJsonFile reports it first.
            switch (type)
            {
                case std::filesystem::file_type::directory: return "a folder";
                case std::filesystem::file_type::fifo: return "a FIFO";
                case std::filesystem::file_type::character: return "a character device";
                case std::filesystem::file_type::block: return "a block device";
                case std::filesystem::file_type::socket: return "a socket";
                default: return "not a regular file";
            }
        }
    }

    nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& file)
    {
        const std::string name = file.empty() ? path.generic_string() : file;
        // Only regular files: a FIFO would block the open for ever and a device never ends.
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        // Tested by type before looking at `error`, which may be set for a missing file as well.
        // When the status query fails in another way, the kind is unknown, so the check below is
        // skipped and opening the file decides.
        if (status.type() == std::filesystem::file_type::not_found) throw SerializationError(name, {}, "cannot read the file");
        if (!error && status.type() != std::filesystem::file_type::regular)
            throw SerializationError(name, {}, std::string("cannot read the file: it is ") + KindOf(status.type()));
        std::ifstream stream(path, std::ios::binary);
        if (!stream) throw SerializationError(name, {}, "cannot read the file");
        // Read at most one byte past the limit, whatever size the file claims.
        std::string text;
        char chunk[1 << 16];
        // The last, short read sets the fail bit but still counts its bytes: 100000 bytes arrive
        // as 65536, then 34464, then a read of 0 ends the loop. 256 full chunks make exactly the
        // limit, so `<=` allows one more read, which tells a file of that size from a larger one.
        while (text.size() <= MAX_JSON_FILE_BYTES && stream.read(chunk, sizeof chunk).gcount() > 0)
            text.append(chunk, static_cast<size_t>(stream.gcount()));
        // Reaching the end sets only the eof and fail bits; the bad bit means the read itself
        // broke, and the text would be cut short.
        if (stream.bad()) throw SerializationError(name, {}, "cannot read the file");
        if (text.size() > MAX_JSON_FILE_BYTES)
            throw SerializationError(name, {}, fmt::format("cannot read the file: it is larger than the limit of {} bytes",
                                                           MAX_JSON_FILE_BYTES));
        return ParseJson(text, name);
    }

    std::string WriteJson(const nlohmann::json& json) { return json.dump(2) + "\n"; }

    void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& json)
    {
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream << WriteJson(json);
        // One check covers the open, the write and the flush, because a stream that has failed
        // stays failed. Flushing here brings out errors that buffered output would otherwise hide
        // until the destructor, which cannot report them.
        if (!stream.flush()) throw SerializationError(path.generic_string(), {}, "cannot write the file");
    }

    std::string_view DescribeJson(const nlohmann::json& json)
    {
        // Without a default label, a compiler can warn when an enumerator is not handled. The last
        // two cases leave the switch for the fallback text.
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
