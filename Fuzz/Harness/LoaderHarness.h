#pragma once

#include "Engine/Core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Fuzz
{
    // Runs one input through the asset and scene loaders: the bundled content is copied once into a
    // scratch folder; an input's first line names one of its JSON files (the scenes and every asset,
    // "Melee/Weapons/Sword.json"), the rest of the input replaces that file, and the bundled duel is
    // loaded and stepped a few frames through the arena runner. A first line that names no file picks
    // one by its hash, so mutated names still reach some file, and a saved input keeps naming its file
    // however the content grows. The file is put back afterwards: inputs do not build on each other.
    class LoaderHarness
    {
    public:
        explicit LoaderHarness(std::filesystem::path scratch);
        ~LoaderHarness();
        LoaderHarness(const LoaderHarness&) = delete;
        LoaderHarness& operator=(const LoaderHarness&) = delete;

        // The runner's exit status: 0 for a scene that ran, 2 for one refused with an error.
        int Run(std::span<const uint8_t> input);

        // The files an input may replace, relative to the content folder, sorted.
        const std::vector<std::string>& Targets() const { return m_Targets; }

        // Frames stepped per input.
        static constexpr int FRAMES = 8;

    private:
        std::filesystem::path m_Scratch;
        std::filesystem::path m_Content;
        std::vector<std::string> m_Targets;
        std::vector<std::string> m_Originals;
        Engine::Log::Sink m_PreviousSink;
    };
}
