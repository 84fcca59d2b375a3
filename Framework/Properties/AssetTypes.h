#pragma once

#include "Engine/Rendering/Material.h"
#include "Engine/Serialization/NamedAsset.h"

#include <string>

namespace Veltrane::Runtime::Common
{
    // Assets that show a name; the display name of any asset.
    using Engine::AssetName;
    using Engine::NamedAsset;

    class Sprite : public NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;
    };

    // Every kind of texture derives from Texture, so a texture test accepts all of them.
    class Texture : public NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;
    };

    class Texture2D : public Texture
    {
    public:
        using Texture::Texture;
    };

    class RenderTexture : public Texture
    {
    public:
        using Texture::Texture;
    };

    class AudioClip : public NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;
    };

    // Headless, a clip holds no curves: its name and its length in seconds, which is all that
    // gameplay timing reads. Stored fields: m_Name, m_Length (seconds, default 0).
    class AnimationClip : public NamedAsset
    {
    public:
        AnimationClip() = default;
        explicit AnimationClip(std::string name, float length = 0.0f) : NamedAsset(std::move(name)), m_Length(length) {}

        float Length() const { return m_Length; }
        void SetLength(float length) { m_Length = length; }

        void Serialize(Engine::Archive& ar) override;

    private:
        float m_Length = 0.0f;
    };

    // The engine's material: what the trails draw with.
    using Material = Engine::Material;
}
