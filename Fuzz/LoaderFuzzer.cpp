// libFuzzer entry over the asset and scene loaders (see Fuzz/Harness/LoaderHarness.h).
#include "Fuzz/Harness/LoaderHarness.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
    Fuzz::LoaderHarness& Harness()
    {
        // One scratch folder per process, so parallel fuzzing jobs do not share files.
        static Fuzz::LoaderHarness harness(std::filesystem::temp_directory_path() /
                                           ("veltrane-fuzz-" + std::to_string(getpid())));
        return harness;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int status = Harness().Run(std::span<const uint8_t>(data, size));
    // Only 0 (ran) and 2 (refused with an error) are answers; anything else is a fault.
    if (status != 0 && status != 2) std::abort();
    return 0;
}
