#pragma once

#include "Engine/Scene/Component.h"

#include <memory>

namespace Engine
{
    class Archive;
    class Texture;

    // An image control of the user interface that shows a texture. Nothing is drawn: each change of
    // texture is recorded as a "ui" record "<object>: shows <texture>".
    class Image final : public Component
    {
    public:
        const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
        void SetTexture(std::shared_ptr<Texture> texture);

        void Serialize(Archive&) override {}

    private:
        std::shared_ptr<Texture> m_Texture;
    };
}
