#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace Arena
{
    struct RunOptions
    {
        std::filesystem::path Scene;
        // Where asset references resolve; empty for the "Content" folder that holds the scene (or the
        // bundled one).
        std::filesystem::path Content;
        double Seconds = 5.0;
        int32_t Fps = 60;
        uint64_t Seed = 1;
        // Called after each frame's log is written, with the frame count (a benchmark samples the heap).
        std::function<void(int64_t)> OnFrame;
    };

    // Exit statuses of the runner: any error (a bad scene, a bad flag, a failure) is EXIT_BAD_SCENE.
    inline constexpr int EXIT_OK = 0;
    inline constexpr int EXIT_BAD_SCENE = 2;

    // The most frames one run steps (over a year at 60 fps); a longer run is refused.
    inline constexpr int64_t MAX_FRAMES = 2147483647;

    // The text on one line: line breaks become spaces, so every error is exactly one line.
    std::string OneLine(std::string text);

    // The bundled content folder and its default scene.
    std::filesystem::path BundledContent();
    std::filesystem::path DefaultScene();

    // Registers every class that scene and asset files may name. Calling it again is harmless.
    void RegisterAll();

    // Loads the scene, steps it and writes the readable log to `out`, frame by frame (the scene keeps
    // no record once it is written). Bad options, a scene that cannot be loaded and any failure write one
    // line to `err` and answer EXIT_BAD_SCENE.
    int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

    // The whole scripting catalogue, as JSON.
    std::string CatalogueJson();

    // One class of the catalogue, as JSON, on `out`; when no class has that name, the near matches on
    // `err` and EXIT_BAD_SCENE.
    int PrintCatalogueClass(const std::string& name, std::ostream& out, std::ostream& err);
}
