#pragma once

#include "Engine/Scene/Component.h"

#include <memory>

namespace Engine
{
    class Archive;
    class RenderTexture;

    // A camera of the scene. Nothing is drawn: where it renders (the screen, or a target texture) is
    // what the game steers, and each change of target is recorded as a "render" record.
    class Camera final : public Component
    {
    public:
        // Null while the camera renders to the screen.
        const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_TargetTexture; }
        void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

        void Serialize(Archive&) override {}

    private:
        std::shared_ptr<RenderTexture> m_TargetTexture;
    };
}
