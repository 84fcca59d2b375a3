#pragma once

#include "Engine/Serialization/Asset.h"

#include <string>

namespace Veltrane::Runtime::Common
{
    // Base of the framework's asset-like values (sprites, textures, clips, materials). Headless, they
    // carry no pixels or samples: only what scripting looks at, which is their identity and name.
    class NamedAsset : public Engine::Asset
    {
    public:
        NamedAsset() = default;
        explicit NamedAsset(std::string name) : m_Name(std::move(name)) {}

        // The name given in code, else the file name of the asset without folder and extension.
        std::string Name() const;
        void SetName(std::string name) { m_Name = std::move(name); }

        // Stored field: m_Name (default: the file name).
        void Serialize(Engine::Archive& ar) override;

    private:
        std::string m_Name;
    };

    // The display name of any asset: a NamedAsset's name, else the stem of the file it came from.
    // Empty for none.
    std::string AssetName(const Engine::Asset* asset);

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

    class Material : public NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;
    };
}
