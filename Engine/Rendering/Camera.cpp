/*
 * Points a camera at a texture, or back at the screen when given null, and writes a scene record
 * of the change; setting the current target again records nothing.
 */
#include "Engine/Rendering/Camera.h"

#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine
{
    void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture)
    {
        if (texture == m_TargetTexture) return;
        m_TargetTexture = std::move(texture);
        GetScene().Record("render", GetGameObject().Name() + ": renders " +
                                        (m_TargetTexture ? "into " + m_TargetTexture->Describe() : std::string("to the screen")));
    }
}
