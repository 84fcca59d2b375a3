#include "Apps/Arena/Lib/CommandLine.h"
#include "Apps/Arena/Lib/Runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Arena::Testing
{
    namespace
    {
        struct Outcome
        {
            int Status;
            std::string FirstErrorLine;
            size_t ErrorLines;
        };

        Outcome RunArena(const std::vector<std::string>& arguments)
        {
            std::vector<const char*> argv{"arena"};
            for (const std::string& argument : arguments) argv.push_back(argument.c_str());
            std::ostringstream out, err;
            const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
            const std::string text = err.str();
            size_t lines = 0;
            for (char c : text) lines += c == '\n' ? 1 : 0;
            return {status, text.substr(0, text.find('\n')), lines};
        }
    }

    // Bad paths and bad flags never crash, hang or wrap around: each is one clear line and status 2.
    TEST(ArenaCommandLine, BadPathsAndFlagsGiveOneLineAndStatusTwo)
    {
        // Named by process, so runs of the suite side by side do not share them.
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        const std::string pid = std::to_string(getpid());
        const std::string fifo = (temp / ("veltrane_arena_fifo_" + pid + ".json")).string();
        std::filesystem::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string huge = (temp / ("veltrane_arena_huge_" + pid + ".json")).string();
        {
            std::ofstream(huge).put(' ');
            // Sparse: nothing is written, yet the file is one byte past the limit.
            std::filesystem::resize_file(huge, 16 * 1024 * 1024 + 1);
        }
        const std::string source = VELTRANE_SOURCE_DIR;

        struct Case
        {
            std::vector<std::string> Arguments;
            std::string Error;
        };
        const Case cases[] = {
            {{"/dev/zero"}, "/dev/zero: cannot read the file: it is a character device"},
            {{fifo}, fifo + ": cannot read the file: it is a FIFO"},
            {{source + "/Tests/Data/Arena"}, "Tests/Data/Arena: cannot read the file: it is a folder"},
            {{source + "/Tests/Data/Arena/Missing.json"}, "Tests/Data/Arena/Missing.json: cannot read the file"},
            {{huge}, huge + ": cannot read the file: it is larger than the limit of 16777216 bytes"},
            {{""}, "arena: the scene path is empty"},
            {{"--seconds", "1e300"}, "arena: --seconds 1e+300 at 60 fps makes more than 2147483647 frames, the most one run steps"},
            {{"--seconds", "-1"}, "arena: --seconds must be a finite number not below 0, got -1"},
            {{"--seconds", "nan"}, "arena: --seconds must be a finite number not below 0, got nan"},
            {{"--fps", "0"}, "arena: --fps must be a whole number above 0, got 0"},
            {{"--fps", "99999999999"}, "arena: Could not convert: --fps = 99999999999 (see --help)"},
            {{"--seed", "-1"}, "arena: --seed must be a whole number from 0 to 18446744073709551615, got '-1'"},
            {{"--seed", "18446744073709551616"},
             "arena: --seed must be a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
            {{"--bogus"}, "arena: The following argument was not expected: --bogus (see --help)"},
            {{"--seconds"}, "arena: --seconds: 1 required FLOAT missing (see --help)"},
        };
        for (const Case& c : cases)
        {
            const Outcome outcome = RunArena(c.Arguments);
            const std::string name = c.Arguments.empty() ? "" : c.Arguments[0];
            EXPECT_EQ(outcome.Status, EXIT_BAD_SCENE) << name;
            EXPECT_EQ(outcome.FirstErrorLine, c.Error) << name;
            EXPECT_EQ(outcome.ErrorLines, 1u) << name;
        }
        std::filesystem::remove(fifo);
        std::filesystem::remove(huge);
    }

    TEST(ArenaCommandLine, TheLargestSeedAndHelpAreAccepted)
    {
        EXPECT_EQ(RunArena({"--seed", "18446744073709551615", "--seconds", "0"}).Status, EXIT_OK);
        EXPECT_EQ(RunArena({"--help"}).Status, EXIT_OK);
    }
}
