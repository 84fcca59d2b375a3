#pragma once

#include "Tests/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// Counts heap allocations made by the whole program (with the tests' counter), so a benchmark can
// report the allocations of the work it measures. Include this header in exactly one source file of a
// benchmark program.
namespace Bench
{
    inline uint64_t Allocations() { return static_cast<uint64_t>(::Testing::g_Allocations); }

    // The paths that allocated although they must not, by path, with the figure of their last run.
    inline std::map<std::string, double>& Failures()
    {
        static std::map<std::string, double> failures;
        return failures;
    }

    // Reports `perIteration` as the counter `counter` and notes a failure of `path` when it is not
    // zero; read the allocation count before the call, as making `path` may allocate (a later run of the
    // same path replaces the note). The figures are kept either way, so a run shows how far a path is
    // from allocation-free; the program then fails (BENCH_MAIN).
    inline void RequireNoAllocations(benchmark::State& state, double perIteration, const char* counter,
                                     const std::string& path)
    {
        state.counters[counter] = benchmark::Counter(perIteration);
        if (perIteration > 0.0)
            Failures()[path + " (" + counter + ")"] = perIteration;
        else
            Failures().erase(path + " (" + counter + ")");
    }

    // Runs the registered benchmarks and answers 1 when any path that must not allocate did.
    inline int Main(int argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        for (const auto& [path, figure] : Failures())
            std::fprintf(stderr, "FAILED: %s allocated: %g per iteration\n", path.c_str(), figure);
        return Failures().empty() ? 0 : 1;
    }
}

#define BENCH_MAIN()                                                                                                   \
    int main(int argc, char** argv) { return Bench::Main(argc, argv); }                                                \
    int main(int, char**)
