/*
 * Holds the scripted screen size and the rendering resolution last asked for, which are
 * independent: setting one leaves the other as it was.
 */
#include "Engine/Device/Screen.h"

#include "Engine/Scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine
{
    Screen::Screen(Scene& scene) : m_Scene(scene) {}

    void Screen::SetSize(int32_t width, int32_t height)
    {
        m_Width = std::max(width, 0);
        m_Height = std::max(height, 0);
    }

    void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen)
    {
        ++m_ResolutionRequests;
        // Clamped before the comparison, so asking for -5 after 0 counts as unchanged and adds no
        // record.
        width = std::max(width, 0);
        height = std::max(height, 0);
        if (width == m_ResolutionWidth && height == m_ResolutionHeight && fullScreen == m_FullScreen) return;
        m_ResolutionWidth = width;
        m_ResolutionHeight = height;
        m_FullScreen = fullScreen;
        m_Scene.Record("screen", fmt::format("resolution {}x{}{}", width, height, fullScreen ? " full screen" : ""));
    }
}
