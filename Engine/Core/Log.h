#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
    enum class LogLevel : int32_t
    {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
    };

    std::string_view ToString(LogLevel level);

    struct LogEntry
    {
        LogLevel Level = LogLevel::Info;
        std::string Message;
    };

    // The process-wide log. Messages go to the installed sink (stderr by default).
    class Log
    {
    public:
        using Sink = std::function<void(const LogEntry&)>;

        static void Write(LogLevel level, std::string message);
        static void Debug(std::string message) { Write(LogLevel::Debug, std::move(message)); }
        static void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
        static void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
        static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

        // Installs a sink and answers the previous one; an empty sink restores the default.
        static Sink SetSink(Sink sink);
        static void SetMinimumLevel(LogLevel level);
        static LogLevel MinimumLevel();
    };

    // Captures every entry written while it lives (for tests), then restores the previous sink.
    class LogCapture
    {
    public:
        LogCapture();
        ~LogCapture();
        LogCapture(const LogCapture&) = delete;
        LogCapture& operator=(const LogCapture&) = delete;

        const std::vector<LogEntry>& Entries() const { return m_Entries; }
        bool Contains(LogLevel level, std::string_view text) const;
        void Clear() { m_Entries.clear(); }

    private:
        std::vector<LogEntry> m_Entries;
        Log::Sink m_Previous;
        LogLevel m_PreviousLevel;
    };
}
