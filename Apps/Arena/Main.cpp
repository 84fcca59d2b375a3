#include "Apps/Arena/Lib/CommandLine.h"
#include "Apps/Arena/Lib/Runner.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    // Nothing terminates the program: whatever escapes is one line and status 2.
    try
    {
        return Arena::RunCommandLine(argc, argv, std::cout, std::cerr);
    }
    catch (const std::exception& error)
    {
        std::cerr << Arena::OneLine(std::string("arena: ") + error.what()) << '\n';
    }
    catch (...)
    {
        std::cerr << "arena: unknown error\n";
    }
    return Arena::EXIT_BAD_SCENE;
}
