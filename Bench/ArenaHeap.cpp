#include "Apps/Arena/Lib/Runner.h"

#include "Engine/Serialization/Json.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace
{
    // Discards the log: the run is measured, not read.
    class NullBuffer : public std::streambuf
    {
    protected:
        int overflow(int c) override { return c; }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    };

    // Small blocks in use plus the large ones malloc maps on their own.
    size_t HeapInUse()
    {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    }

    // The bundled duel with the hero's presses repeated for the whole run, so the fight never stops.
    std::filesystem::path EndlessDuel(double seconds)
    {
        nlohmann::json scene = Engine::ReadJsonFile(Arena::DefaultScene());
        for (auto& object : scene["m_Objects"][0]["m_Children"])
        {
            if (!object.contains("m_Components")) continue;
            for (auto& component : object["m_Components"])
                if (component.value("$type", "") == "MeleeInputScript")
                {
                    const nlohmann::json cycle = component["m_Timeline"];
                    const double period = cycle.back()["m_Time"].get<double>() + 1.0;
                    nlohmann::json timeline = nlohmann::json::array();
                    for (double start = 0.0; start < seconds; start += period)
                        for (nlohmann::json press : cycle)
                        {
                            press["m_Time"] = press["m_Time"].get<double>() + start;
                            timeline.push_back(press);
                        }
                    component["m_Timeline"] = timeline;
                }
        }
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("veltrane_endless_duel_" + std::to_string(getpid()) + ".json");
        Engine::WriteJsonFile(file, scene);
        return file;
    }

    // One hour of the duel at 60 fps: the heap in use after the first minute and at the end. The run
    // streams its log, so the heap should stay flat once the fight has warmed up.
    void ArenaHourHeap(benchmark::State& state)
    {
        const double seconds = static_cast<double>(state.range(0));
        const std::filesystem::path scene = EndlessDuel(seconds);
        for (auto _ : state)
        {
            size_t afterMinute = 0;
            size_t peak = 0;
            size_t last = 0;
            Arena::RunOptions options;
            options.Scene = scene;
            options.Seconds = seconds;
            options.OnFrame = [&](int64_t frame) {
                if (frame % 600 != 0) return;  // every 10 s
                last = HeapInUse();
                if (frame == 3600) afterMinute = last;
                if (frame > 3600) peak = std::max(peak, last);
            };
            NullBuffer discard;
            std::ostream out(&discard);
            std::ostringstream err;
            if (Arena::Run(options, out, err) != Arena::EXIT_OK) state.SkipWithError(err.str().c_str());
            state.counters["heap_after_1_min_kB"] = static_cast<double>(afterMinute) / 1024.0;
            state.counters["heap_peak_after_1_min_kB"] = static_cast<double>(peak) / 1024.0;
            state.counters["heap_at_end_kB"] = static_cast<double>(last) / 1024.0;
            state.counters["growth_pct"] =
                afterMinute ? 100.0 * (static_cast<double>(peak) - static_cast<double>(afterMinute)) / static_cast<double>(afterMinute) : 0.0;
        }
        std::filesystem::remove(scene);
    }
    BENCHMARK(ArenaHourHeap)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);
}

BENCHMARK_MAIN();
