/*
 * Swaps the texture an image holds and records what it now shows.
 */
#include "Engine/UI/Image.h"

#include "Engine/Rendering/Texture.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine
{
    void Image::SetTexture(std::shared_ptr<Texture> texture)
    {
        // Compares pointers, so another texture object with equal content still counts as a
        // change.
        if (texture == m_Texture) return;
        m_Texture = std::move(texture);
        GetScene().Record("ui", GetGameObject().Name() + ": shows " + (m_Texture ? m_Texture->Describe() : std::string("nothing")));
    }
}
