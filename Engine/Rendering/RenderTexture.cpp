/*
 * Creates numbered render textures and tracks their release through counters in the scene's
 * service. Create raises one counter and Release the other, so their difference is the number
 * still held. A texture keeps a plain pointer to its scene, which must still exist when Release is
 * called.
 */
#include "Engine/Rendering/RenderTexture.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"

#include <fmt/format.h>

namespace Engine
{
    RenderTexture::RenderTexture(Key, Scene& scene, int32_t id, int32_t width, int32_t height, int32_t depthBits)
        : m_Scene(&scene), m_Id(id), m_Width(width), m_Height(height), m_DepthBits(depthBits)
    {
    }

    std::string RenderTexture::Describe() const { return fmt::format("render texture #{} {}x{}", m_Id, m_Width, m_Height); }

    void RenderTexture::Release()
    {
        // Without this guard a second call would count the release twice and make LiveCount too
        // low.
        if (m_Released) return;
        m_Released = true;
        ++m_Scene->Service<RenderTextures>().m_Released;
        m_Scene->Record("render", Describe() + " released");
    }

    std::shared_ptr<RenderTexture> RenderTextures::Create(int32_t width, int32_t height, int32_t depthBits)
    {
        if (width < 1 || height < 1)
            throw ArgumentError(fmt::format("A render texture needs a size of at least 1x1, got {}x{}", width, height));
        // Counted only after the size check, so a refused size uses up no number; the first
        // texture is 1.
        auto texture = std::make_shared<RenderTexture>(RenderTexture::Key{}, m_Scene, ++m_Created, width, height, depthBits);
        m_Scene.Record("render", fmt::format("{} created, depth {} bits", texture->Describe(), depthBits));
        return texture;
    }
}
