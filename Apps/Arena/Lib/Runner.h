#pragma once

#include <cstdint>
#include <filesystem>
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
    };

    // Exit statuses of the runner.
    inline constexpr int EXIT_OK = 0;
    inline constexpr int EXIT_BAD_SCENE = 2;

    // The bundled content folder and its default scene.
    std::filesystem::path BundledContent();
    std::filesystem::path DefaultScene();

    // Registers every class that scene and asset files may name. Calling it again is harmless.
    void RegisterAll();

    // Loads the scene, steps it and writes the readable log to `out`. A scene that cannot be loaded
    // writes its error to `err` and answers EXIT_BAD_SCENE.
    int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

    // The whole scripting catalogue, as JSON.
    std::string CatalogueJson();

    // One class of the catalogue, as JSON, on `out`; when no class has that name, the near matches on
    // `err` and EXIT_BAD_SCENE.
    int PrintCatalogueClass(const std::string& name, std::ostream& out, std::ostream& err);
}
