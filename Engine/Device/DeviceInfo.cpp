/*
 * Stores scripted facts about the device, records changes to them and writes dates from letter
 * patterns. The setters that go through Assign compare before they store, so setting the same
 * value again leaves no record. FormatGeneral expands its two patterns one after the other through
 * AppendPattern, which appends to the same string.
 */
#include "Engine/Device/DeviceInfo.h"

#include "Engine/Core/Numeric.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine
{
    namespace
    {
        template <class E>
        std::string Name(E value)
        {
            // A value whose name comes back empty is written as its number, so the record still
            // tells which value it was.
            const std::string_view name = EnumToString(value);
            return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
        }

        // Sets the field and answers true when the value is new.
        template <class T>
        bool Assign(T& field, const T& value)
        {
            if (field == value) return false;
            field = value;
            return true;
        }

        // Walks the pattern in runs of one repeated letter, where the letter picks the field and
        // the run length its form. For 14:07:09, "HH:mm:ss" gives "14:07:09" and "h:m tt" gives
        // "2:7 PM".
        void AppendPattern(std::string& out, const std::string& pattern, std::chrono::sys_seconds time)
        {
            using namespace std::chrono;
            // Rounding down instead of towards zero keeps the time of day from going negative for
            // dates before 1970.
            const sys_days day = floor<days>(time);
            const year_month_day date{day};
            const hh_mm_ss<seconds> clock{time - day};
            const int hour = static_cast<int>(clock.hours().count());
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
            for (size_t i = 0; i < pattern.size();)
            {
                const char letter = pattern[i];
                size_t run = 1;
                while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
                // Longer runs act like two letters, so "MMM" still gives a two-digit month.
                const bool pad = run >= 2;
                auto number = [&](int value) { out += pad ? fmt::format("{:02}", value) : std::to_string(value); };
                switch (letter)
                {
                    case 'y':
                        // Fewer than four letters give the last two digits, even a single "y":
                        // 2026 becomes "26".
                        if (run >= 4) out += fmt::format("{:04}", static_cast<int>(date.year()));
                        else out += fmt::format("{:02}", static_cast<int>(date.year()) % 100);
                        break;
                    case 'M': number(static_cast<int>(static_cast<unsigned>(date.month()))); break;
                    case 'd': number(static_cast<int>(static_cast<unsigned>(date.day()))); break;
                    case 'H': number(hour); break;
                    case 'h': number(hour12); break;
                    case 'm': number(static_cast<int>(clock.minutes().count())); break;
                    case 's': number(static_cast<int>(clock.seconds().count())); break;
                    case 't': out += hour < 12 ? "AM" : "PM"; break;
                    // There is no quoting, so a letter handled above cannot appear in a pattern as
                    // plain text.
                    default: out.append(run, letter); break;
                }
                i += run;
            }
        }
    }

    std::string DateTimeCulture::FormatGeneral(std::chrono::sys_seconds time) const
    {
        std::string out;
        AppendPattern(out, ShortDatePattern, time);
        out += ' ';
        AppendPattern(out, LongTimePattern, time);
        return out;
    }

    void DeviceInfo::Record(const std::string& text) { m_Scene.Record("device", text); }

    void DeviceInfo::SetPlatform(RuntimePlatform platform)
    {
        if (Assign(m_Platform, platform)) Record("platform " + Name(platform));
    }

    void DeviceInfo::SetAppVersion(std::string version)
    {
        if (Assign(m_AppVersion, version)) Record("app version " + m_AppVersion);
    }

    void DeviceInfo::SetOrientation(DeviceOrientation orientation)
    {
        if (Assign(m_Orientation, orientation)) Record("orientation " + Name(orientation));
    }

    void DeviceInfo::SetInternetReachability(NetworkReachability reachability)
    {
        if (Assign(m_Reachability, reachability)) Record("internet " + Name(reachability));
    }

    void DeviceInfo::SetGraphicsMemorySize(int32_t megabytes)
    {
        if (Assign(m_GraphicsMemory, megabytes)) Record(fmt::format("graphics memory {} MB", megabytes));
    }

    void DeviceInfo::SetTargetFrameRate(int32_t framesPerSecond)
    {
        // Recorded on each call, even when the value stays the same, unlike the setters above.
        m_TargetFrameRate = framesPerSecond;
        Record(fmt::format("target frame rate {}", framesPerSecond));
    }

    std::chrono::sys_seconds DeviceInfo::UtcNow() const
    {
        // Rounded down so that the clock moves on whole seconds: after 59.9 seconds it stands 59
        // past its start.
        const double elapsed = std::floor(static_cast<double>(Time::UnscaledTime()));
        return m_ClockStart + std::chrono::seconds(SaturateToInt32(elapsed));
    }
}
