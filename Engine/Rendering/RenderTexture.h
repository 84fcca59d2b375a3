#pragma once

#include "Engine/Rendering/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
    class Scene;

    // A texture a camera renders into. Its memory is held from creation until Release; nothing frees
    // it on its own, as on a phone, so the scene's RenderTextures count what is still held.
    class RenderTexture final : public Texture
    {
    public:
        int32_t Width() const override { return m_Width; }
        int32_t Height() const override { return m_Height; }
        int32_t DepthBits() const { return m_DepthBits; }
        int32_t Id() const { return m_Id; }
        bool IsCreated() const { return !m_Released; }
        std::string Describe() const override;

        // Frees the texture's memory; recorded. Releasing again does nothing.
        void Release();

    private:
        friend class RenderTextures;
        struct Key
        {
        };

    public:
        RenderTexture(Key, Scene& scene, int32_t id, int32_t width, int32_t height, int32_t depthBits);

    private:
        Scene* m_Scene;
        int32_t m_Id;
        int32_t m_Width;
        int32_t m_Height;
        int32_t m_DepthBits;
        bool m_Released = false;
    };

    // The scene's render textures, one service per scene: each new texture is numbered and recorded
    // ("render" records), and the textures whose memory is still held are counted.
    class RenderTextures
    {
    public:
        explicit RenderTextures(Scene& scene) : m_Scene(scene) {}

        // Width and height of at least 1 pixel; others are an ArgumentError.
        std::shared_ptr<RenderTexture> Create(int32_t width, int32_t height, int32_t depthBits);

        int32_t CreatedCount() const { return m_Created; }
        int32_t LiveCount() const { return m_Created - m_Released; }

    private:
        friend class RenderTexture;
        Scene& m_Scene;
        int32_t m_Created = 0;
        int32_t m_Released = 0;
    };
}
