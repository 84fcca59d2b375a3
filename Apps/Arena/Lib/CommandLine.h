#pragma once

#include <iosfwd>

namespace Arena
{
    // The arena program: parses the flags, then runs the scene or prints the catalogue. Every error,
    // bad flags included, is one line on `err` and EXIT_BAD_SCENE; help goes to `out` with EXIT_OK.
    int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
}
