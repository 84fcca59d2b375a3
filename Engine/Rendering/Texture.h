#pragma once

#include <cstdint>
#include <string>

namespace Engine
{
    // Something an image control can show or a camera can draw into: a size in pixels, and a short
    // description for the records ("render texture #2 960x540", "camera feed Front").
    class Texture
    {
    public:
        virtual ~Texture() = default;
        virtual int32_t Width() const = 0;
        virtual int32_t Height() const = 0;
        virtual std::string Describe() const = 0;
    };
}
