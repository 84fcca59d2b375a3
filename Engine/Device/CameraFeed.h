#pragma once

#include "Engine/Rendering/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class Archive;
    class Scene;

    // One camera of the device as the device list reports it.
    struct CameraDevice
    {
        std::string m_Name;
        bool m_IsFrontFacing = false;
        // The size of the images it delivers once playing.
        int32_t m_Width = 1280;
        int32_t m_Height = 720;

        void Serialize(Archive& ar);
    };

    class Cameras;

    // The live feed of one camera device, shown through image controls. Its size is the device's once
    // it plays (0 by 0 before). Play and stop are recorded as "camera" records.
    class CameraFeed final : public Texture
    {
    public:
        CameraFeed(Cameras& cameras, std::string deviceName) : m_Cameras(&cameras), m_DeviceName(std::move(deviceName)) {}

        const std::string& DeviceName() const { return m_DeviceName; }
        bool IsPlaying() const { return m_Playing; }
        int32_t Width() const override { return m_Width; }
        int32_t Height() const override { return m_Height; }
        std::string Describe() const override { return "camera feed " + m_DeviceName; }

        void Play();
        void Stop();

    private:
        Cameras* m_Cameras;
        std::string m_DeviceName;
        bool m_Playing = false;
        int32_t m_Width = 0;
        int32_t m_Height = 0;
    };

    // The device's cameras, one service per scene: the device list (scripted; none by default) and
    // the feeds opened on them.
    class Cameras
    {
    public:
        explicit Cameras(Scene& scene) : m_Scene(scene) {}

        // In the device's fixed order.
        const std::vector<CameraDevice>& Devices() const { return m_Devices; }
        void SetDevices(std::vector<CameraDevice> devices) { m_Devices = std::move(devices); }
        // Null when no device has the name.
        const CameraDevice* Find(const std::string& name) const;

        // A feed for the named device (default size and frame rate), not yet playing.
        std::shared_ptr<CameraFeed> OpenFeed(const std::string& deviceName);
        int32_t OpenedCount() const { return m_Opened; }

    private:
        friend class CameraFeed;
        Scene& m_Scene;
        std::vector<CameraDevice> m_Devices;
        int32_t m_Opened = 0;
    };
}
