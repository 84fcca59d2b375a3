#pragma once

#include "Engine/Serialization/Enum.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Engine
{
    class Scene;

    enum class RuntimePlatform : int32_t
    {
        Desktop = 0,
        Android = 1,
    };
    VELTRANE_ENUM(RuntimePlatform, {{RuntimePlatform::Desktop, "Desktop"}, {RuntimePlatform::Android, "Android"}})

    enum class DeviceOrientation : int32_t
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        FaceUp = 5,
        FaceDown = 6,
    };
    VELTRANE_ENUM(DeviceOrientation, {{DeviceOrientation::Unknown, "Unknown"},
                                      {DeviceOrientation::Portrait, "Portrait"},
                                      {DeviceOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                                      {DeviceOrientation::LandscapeLeft, "LandscapeLeft"},
                                      {DeviceOrientation::LandscapeRight, "LandscapeRight"},
                                      {DeviceOrientation::FaceUp, "FaceUp"},
                                      {DeviceOrientation::FaceDown, "FaceDown"}})

    enum class NetworkReachability : int32_t
    {
        NotReachable = 0,
        ViaCarrierDataNetwork = 1,
        ViaLocalAreaNetwork = 2,
    };
    VELTRANE_ENUM(NetworkReachability, {{NetworkReachability::NotReachable, "NotReachable"},
                                        {NetworkReachability::ViaCarrierDataNetwork, "ViaCarrierDataNetwork"},
                                        {NetworkReachability::ViaLocalAreaNetwork, "ViaLocalAreaNetwork"}})

    // How the device's culture writes a date and a time. Patterns use runs of one letter: yyyy, yy,
    // MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, tt (AM or PM); every other character is written as is.
    struct DateTimeCulture
    {
        std::string ShortDatePattern = "MM/dd/yyyy";
        std::string LongTimePattern = "HH:mm:ss";

        // The general pattern: the short date, a space, the long time.
        std::string FormatGeneral(std::chrono::sys_seconds time) const;
    };

    // Facts about the app and the device, one service per scene: what the game runs on, its version,
    // how the device is held, whether the internet is reachable, its graphics memory and its clock.
    // Scenes and tests script them; every change, and the frame rate the game asks for, is recorded
    // as a "device" record. Reading a fact records nothing (watchers read some every frame).
    class DeviceInfo
    {
    public:
        explicit DeviceInfo(Scene& scene) : m_Scene(scene) {}

        RuntimePlatform Platform() const { return m_Platform; }
        void SetPlatform(RuntimePlatform platform);

        // The version text of the installed game.
        const std::string& AppVersion() const { return m_AppVersion; }
        void SetAppVersion(std::string version);

        DeviceOrientation Orientation() const { return m_Orientation; }
        void SetOrientation(DeviceOrientation orientation);

        NetworkReachability InternetReachability() const { return m_Reachability; }
        void SetInternetReachability(NetworkReachability reachability);

        // In megabytes.
        int32_t GraphicsMemorySize() const { return m_GraphicsMemory; }
        void SetGraphicsMemorySize(int32_t megabytes);

        // What the game asks the engine to aim at; -1 for the platform's default.
        int32_t TargetFrameRate() const { return m_TargetFrameRate; }
        void SetTargetFrameRate(int32_t framesPerSecond);

        // The device's UTC clock: the scripted start plus the real time the scene has run, in whole seconds.
        std::chrono::sys_seconds UtcNow() const;
        void SetClockStart(std::chrono::sys_seconds start) { m_ClockStart = start; }

        const DateTimeCulture& Culture() const { return m_Culture; }
        void SetCulture(DateTimeCulture culture) { m_Culture = std::move(culture); }

        static constexpr int32_t DEFAULT_GRAPHICS_MEMORY = 4096;

    private:
        void Record(const std::string& text);

        Scene& m_Scene;
        RuntimePlatform m_Platform = RuntimePlatform::Desktop;
        std::string m_AppVersion = "1.0";
        DeviceOrientation m_Orientation = DeviceOrientation::LandscapeLeft;
        NetworkReachability m_Reachability = NetworkReachability::ViaLocalAreaNetwork;
        int32_t m_GraphicsMemory = DEFAULT_GRAPHICS_MEMORY;
        int32_t m_TargetFrameRate = -1;
        std::chrono::sys_seconds m_ClockStart = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
        DateTimeCulture m_Culture;
    };
}
