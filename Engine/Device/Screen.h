#pragma once

#include <cstdint>

namespace Engine
{
    class Scene;

    // The phone's screen, one per scene: its size in whole pixels (origin at the lower-left corner) and the
    // rendering resolution the game asks for. Scenes and tests script the size; requests are recorded.
    class Screen
    {
    public:
        explicit Screen(Scene& scene);

        int32_t Width() const { return m_Width; }
        int32_t Height() const { return m_Height; }
        // What the device reports, e.g. after a rotation. Sizes below 0 are taken as 0.
        void SetSize(int32_t width, int32_t height);

        // The rendering resolution last asked for (the screen's size until asked).
        int32_t ResolutionWidth() const { return m_ResolutionWidth; }
        int32_t ResolutionHeight() const { return m_ResolutionHeight; }
        bool FullScreen() const { return m_FullScreen; }
        // Recorded as a "screen" record only when it changes what was asked before.
        void SetResolution(int32_t width, int32_t height, bool fullScreen);
        // How many times the resolution was asked for, changed or not.
        int64_t ResolutionRequests() const { return m_ResolutionRequests; }

        static constexpr int32_t DEFAULT_WIDTH = 1920;
        static constexpr int32_t DEFAULT_HEIGHT = 1080;

    private:
        Scene& m_Scene;
        int32_t m_Width = DEFAULT_WIDTH;
        int32_t m_Height = DEFAULT_HEIGHT;
        int32_t m_ResolutionWidth = DEFAULT_WIDTH;
        int32_t m_ResolutionHeight = DEFAULT_HEIGHT;
        bool m_FullScreen = true;
        int64_t m_ResolutionRequests = 0;
    };
}
