#pragma once

#include "Engine/Tasks/Task.h"

#include <string>

namespace Veltrane::Runtime::VisualScripting::Detail
{
    // Logs the error of a run that faults (now, or whenever it ends), naming who started it. For
    // runs nobody awaits, whose fault would otherwise go unseen.
    void LogFault(Engine::Task run, std::string source);

    // Holds a flag up for a scope: the "a run is starting" guard of triggers and actions.
    class StartingScope
    {
    public:
        explicit StartingScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
        ~StartingScope() { m_Flag = false; }
        StartingScope(const StartingScope&) = delete;
        StartingScope& operator=(const StartingScope&) = delete;

    private:
        bool& m_Flag;
    };
}
