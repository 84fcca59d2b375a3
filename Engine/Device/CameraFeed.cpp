/*
 * Opens feeds on the cameras of a scene's device list and records what happens to them.
 * Cameras::OpenFeed hands out a stopped feed that points back to the service, and Play then looks
 * its device up by name to take its size. The Cameras object must therefore outlive its feeds.
 */
#include "Engine/Device/CameraFeed.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

namespace Engine
{
    void CameraDevice::Serialize(Archive& ar)
    {
        ar("m_Name", m_Name);
        ar("m_IsFrontFacing", m_IsFrontFacing);
        ar.Ranged("m_Width", m_Width, 0, 1 << 16);
        ar.Ranged("m_Height", m_Height, 0, 1 << 16);
    }

    void CameraFeed::Play()
    {
        // A second Play without a Stop between adds no record and picks up no changed size.
        if (m_Playing) return;
        m_Playing = true;
        // A device that has gone from the list keeps the size it last gave.
        if (const CameraDevice* device = m_Cameras->Find(m_DeviceName))
        {
            m_Width = device->m_Width;
            m_Height = device->m_Height;
        }
        m_Cameras->m_Scene.Record("camera", fmt::format("{} plays {}x{}", Describe(), m_Width, m_Height));
    }

    void CameraFeed::Stop()
    {
        if (!m_Playing) return;
        m_Playing = false;
        m_Cameras->m_Scene.Record("camera", Describe() + " stops");
    }

    // With duplicate names the first device wins. The pointer leads into m_Devices, so it must not
    // be kept across SetDevices.
    const CameraDevice* Cameras::Find(const std::string& name) const
    {
        for (const CameraDevice& device : m_Devices)
            if (device.m_Name == name) return &device;
        return nullptr;
    }

    std::shared_ptr<CameraFeed> Cameras::OpenFeed(const std::string& deviceName)
    {
        ++m_Opened;
        m_Scene.Record("camera", "open feed " + deviceName);
        return std::make_shared<CameraFeed>(*this, deviceName);
    }
}
