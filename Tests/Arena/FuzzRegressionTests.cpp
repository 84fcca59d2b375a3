#include "Fuzz/Harness/LoaderHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Arena::Testing
{
    // Every input the loader fuzzer ever crashed on (Tests/Data/Fuzz) now runs or is refused.
    TEST(LoaderFuzzRegressions, EverySavedInputRunsOrIsRefused)
    {
        const std::filesystem::path folder = std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests/Data/Fuzz";
        std::vector<std::filesystem::path> inputs;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        ASSERT_FALSE(inputs.empty());
        Fuzz::LoaderHarness harness(std::filesystem::temp_directory_path() /
                                    ("veltrane-fuzz-regressions-" + std::to_string(getpid())));
        ASSERT_FALSE(harness.Targets().empty());
        for (const std::filesystem::path& input : inputs)
        {
            std::ifstream stream(input, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            const int status = harness.Run(bytes);
            EXPECT_TRUE(status == 0 || status == 2) << input.filename() << ": status " << status;
        }
    }
}
