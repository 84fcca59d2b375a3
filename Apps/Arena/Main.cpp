/*
 * Turns the command line into either a run of a scene or a print of the scripting catalogue, and
 * returns the chosen call's status as the process's exit code. Results go to standard output and
 * errors to standard error.
 */
#include "Apps/Arena/Lib/Runner.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"Steps a scene at a fixed rate and prints what it records."};
    Arena::RunOptions options;
    // The options below capture their default text as they are added, so the variables must hold
    // their defaults by then. This string keeps the bundled scene unless the argument replaces it.
    std::string scene = Arena::DefaultScene().string();
    app.add_option("scene", scene, "Scene file to run")->capture_default_str();
    app.add_option("--seconds", options.Seconds, "Seconds of play to step")->capture_default_str();
    app.add_option("--fps", options.Fps, "Frames per second")->capture_default_str();
    app.add_option("--seed", options.Seed, "Seed of the random numbers")->capture_default_str();
    app.add_option("--content", options.Content,
                   "Content folder that asset references resolve in (default: the Content folder holding the scene)");
    CLI::App* catalogue = app.add_subcommand("catalogue", "Print the scripting catalogue as JSON");
    std::string className;
    catalogue->add_option("name", className, "Print only this class (near matches when there is none)");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // A request for help also arrives as a ParseError; exit prints the fitting text and gives
        // CLI11's own status, 0 for help.
        return app.exit(error);
    }
    // True only when the subcommand was given; no scene is run then.
    if (*catalogue)
    {
        if (!className.empty()) return Arena::PrintCatalogueClass(className, std::cout, std::cerr);
        std::cout << Arena::CatalogueJson();
        return Arena::EXIT_OK;
    }
    options.Scene = scene;
    return Arena::Run(options, std::cout, std::cerr);
}
