/*
 * Turns the program's arguments into a scene run or a catalogue print and returns the exit code.
 * The options are bound to locals that already hold the defaults, and parsing overwrites the ones
 * given. The seed is taken as text and converted afterwards, and only then is the choice made
 * between the two jobs.
 */
#include "Apps/Arena/Lib/CommandLine.h"

#include "Apps/Arena/Lib/Runner.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace Arena
{
    namespace
    {
        // Digits only: no sign and nothing past the range, which a plain conversion would wrap or clamp.
        std::optional<uint64_t> ParseSeed(const std::string& text)
        {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            // Parsing stops at the first character that does not fit: "12x" gives 12 with stop at
            // the "x". That is why stop must also have reached the end.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
            return value;
        }
    }

    int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
    {
        CLI::App app{"Steps a scene at a fixed rate and prints what it records."};
        RunOptions options;
        std::string scene = DefaultScene().string();
        // Starts as the text of the default seed, so help can show it and an absent flag goes
        // through the same check as a given one.
        std::string seed = std::to_string(options.Seed);
        app.add_option("scene", scene, "Scene file to run")->capture_default_str();
        app.add_option("--seconds", options.Seconds, "Seconds of play to step")->capture_default_str();
        app.add_option("--fps", options.Fps, "Frames per second")->capture_default_str();
        app.add_option("--seed", seed, "Seed of the random numbers")->capture_default_str()->type_name("UINT");
        app.add_option("--content", options.Content,
                       "Content folder that asset references resolve in (default: the Content folder holding the scene)");
        // The subcommand is not marked as required, so a bare scene path, or no argument at all,
        // still parses.
        CLI::App* catalogue = app.add_subcommand("catalogue", "Print the scripting catalogue as JSON");
        std::string className;
        catalogue->add_option("name", className, "Print only this class (near matches when there is none)");
        try
        {
            // CLI11 reports help requests as exceptions derived from ParseError. Their handlers
            // must come before the general one, or asking for help would be printed as an error.
            app.parse(argc, argv);
        }
        catch (const CLI::CallForHelp& help)
        {
            return app.exit(help, out, err);
        }
        catch (const CLI::CallForAllHelp& help)
        {
            return app.exit(help, out, err);
        }
        catch (const CLI::ParseError& error)
        {
            err << OneLine(fmt::format("arena: {} (see --help)", error.what())) << '\n';
            return EXIT_BAD_SCENE;
        }
        // Comes before the catalogue branch, so a bad --seed fails that command too, although it
        // does not use the seed.
        const std::optional<uint64_t> parsedSeed = ParseSeed(seed);
        if (!parsedSeed)
        {
            err << OneLine(fmt::format("arena: --seed must be a whole number from 0 to {}, got '{}'",
                                       std::numeric_limits<uint64_t>::max(), seed))
                << '\n';
            return EXIT_BAD_SCENE;
        }
        options.Seed = *parsedSeed;
        // The subcommand object converts to true when it was given on the command line.
        if (*catalogue)
        {
            // An empty name counts as no name and prints the whole catalogue.
            if (!className.empty()) return PrintCatalogueClass(className, out, err);
            out << CatalogueJson();
            return EXIT_OK;
        }
        options.Scene = scene;
        return Run(options, out, err);
    }
}
