/*
 * Runs the arena on a private copy of its content in which one JSON file is replaced by the input.
 * The constructor makes the copy, lists its JSON files and keeps their original bytes; each Run
 * picks a file, overwrites it, plays a scene for a fixed number of frames and writes the original
 * back, so that the next input starts from the same content. Logging is silenced for the harness's
 * lifetime.
 */
#include "Fuzz/Harness/LoaderHarness.h"

#include "Apps/Arena/Lib/Runner.h"

#include "Engine/Core/Hash.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string_view>

namespace Fuzz
{
    namespace
    {
        // Reports everything as written, so streams built on it stay in a good state while their
        // output is dropped.
        class NullBuffer : public std::streambuf
        {
        protected:
            int overflow(int c) override { return c; }
            std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
        };

        std::string ReadAll(const std::filesystem::path& file)
        {
            std::ifstream stream(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }

        void WriteAll(const std::filesystem::path& file, const char* data, size_t size)
        {
            std::ofstream stream(file, std::ios::binary | std::ios::trunc);
            stream.write(data, static_cast<std::streamsize>(size));
            // The flush brings buffered write errors to light here, before the file is used.
            if (!stream.flush()) throw std::runtime_error("cannot write " + file.string());
        }
    }

    LoaderHarness::LoaderHarness(std::filesystem::path scratch) : m_Scratch(std::move(scratch)), m_Content(m_Scratch / "Content")
    {
        // Leftovers of an earlier run must go first: the copy below does not overwrite, and fails
        // on a file that already exists.
        std::filesystem::remove_all(m_Content);
        std::filesystem::create_directories(m_Scratch);
        std::filesystem::copy(Arena::BundledContent(), m_Content, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Content))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                m_Targets.push_back(entry.path().lexically_relative(m_Content).generic_string());
        // Directory iteration has no fixed order, and Run picks by index; sorting makes the same
        // input reach the same file. The originals are read afterwards, so both vectors share
        // their indices.
        std::sort(m_Targets.begin(), m_Targets.end());
        for (const std::string& target : m_Targets) m_Originals.push_back(ReadAll(m_Content / target));
        // The scene and what it logs are the runner's business; the harness keeps the output quiet.
        m_PreviousSink = Engine::Log::SetSink([](const Engine::LogEntry&) {});
    }

    LoaderHarness::~LoaderHarness()
    {
        Engine::Log::SetSink(std::move(m_PreviousSink));
        std::error_code ignored;
        // The error_code overloads keep a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_Content, ignored);
        std::filesystem::remove(m_Scratch, ignored);  // only when nothing else is in it
    }

    int LoaderHarness::Run(std::span<const uint8_t> input)
    {
        // Also keeps the modulo below from dividing by zero.
        if (m_Targets.empty()) return Arena::EXIT_OK;
        const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
        // The first line names the file and the rest is its new content: "Scenes/Default.json\n{}"
        // has its newline at 19, so the body starts at 20. Without a newline, "abc" gives the name
        // "abc" and an empty body.
        const size_t newline = std::min(text.find('\n'), text.size());
        const std::string_view name = text.substr(0, newline);
        const std::string_view body = text.substr(std::min(newline + 1, text.size()));
        auto known = std::find(m_Targets.begin(), m_Targets.end(), name);
        // A name that matches no file is hashed to an index, so such inputs still replace some
        // file, and the same one each time.
        const size_t target = known != m_Targets.end() ? static_cast<size_t>(known - m_Targets.begin())
                                                       : Engine::Fnv1a32(name) % m_Targets.size();
        const std::filesystem::path file = m_Content / m_Targets[target];
        WriteAll(file, body.data(), body.size());

        Arena::RunOptions options;
        // The duel that names every kind of asset; an input that replaces the other scene runs that one.
        options.Scene = m_Content / (m_Targets[target].starts_with("Scenes/") ? m_Targets[target] : "Scenes/Default.json");
        options.Seconds = static_cast<double>(FRAMES) / 60.0;
        NullBuffer discard;
        std::ostream out(&discard);
        std::ostream err(&discard);
        const int status = Arena::Run(options, out, err);

        const std::string& original = m_Originals[target];
        WriteAll(file, original.data(), original.size());
        return status;
    }
}
