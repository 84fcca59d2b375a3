/*
 * Routes log messages through one process-wide level filter to one replaceable sink. Write drops
 * entries below the minimum level and hands the rest to the current sink, while LogCapture swaps
 * in a sink that records entries, then puts back the sink and level it found. Sink and level are
 * function-local statics, so they are ready on first use, even during static initialisation
 * elsewhere.
 */
#include "Engine/Core/Log.h"

#include <cstdio>

namespace Engine
{
    namespace
    {
        void DefaultSink(const LogEntry& entry)
        {
            // A string_view need not end in a null, so its length is passed as the precision,
            // which printf requires as an int.
            std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(ToString(entry.Level).size()),
                         ToString(entry.Level).data(), entry.Message.c_str());
        }

        Log::Sink& CurrentSink()
        {
            static Log::Sink sink = DefaultSink;
            return sink;
        }

        LogLevel& CurrentMinimum()
        {
            static LogLevel level = LogLevel::Info;
            return level;
        }
    }

    std::string_view ToString(LogLevel level)
    {
        switch (level)
        {
            case LogLevel::Debug: return "debug";
            case LogLevel::Info: return "info";
            case LogLevel::Warning: return "warning";
            case LogLevel::Error: return "error";
        }
        return "log";
    }

    void Log::Write(LogLevel level, std::string message)
    {
        if (static_cast<int32_t>(level) < static_cast<int32_t>(CurrentMinimum())) return;
        CurrentSink()(LogEntry{level, std::move(message)});
    }

    Log::Sink Log::SetSink(Sink sink)
    {
        Sink previous = std::move(CurrentSink());
        CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
        return previous;
    }

    void Log::SetMinimumLevel(LogLevel level) { CurrentMinimum() = level; }
    LogLevel Log::MinimumLevel() { return CurrentMinimum(); }

    LogCapture::LogCapture() : m_PreviousLevel(Log::MinimumLevel())
    {
        m_Previous = Log::SetSink([this](const LogEntry& entry) { m_Entries.push_back(entry); });
        Log::SetMinimumLevel(LogLevel::Debug);
    }

    LogCapture::~LogCapture()
    {
        // Captures that nest must end in reverse order, since each restores whatever it found when
        // it began.
        Log::SetSink(std::move(m_Previous));
        Log::SetMinimumLevel(m_PreviousLevel);
    }

    bool LogCapture::Contains(LogLevel level, std::string_view text) const
    {
        for (const LogEntry& entry : m_Entries)
            if (entry.Level == level && entry.Message.find(text) != std::string::npos) return true;
        return false;
    }
}
