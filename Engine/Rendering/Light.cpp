/*
 * Changes a light's colour and records the change with the scene; an equal colour is ignored, and
 * Serialize handles the field directly, without a record.
 */
#include "Engine/Rendering/Light.h"

#include "Engine/Rendering/LightingEnvironment.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

namespace Engine
{
    void Light::SetColor(const Color& color)
    {
        if (color == m_Color) return;
        m_Color = color;
        GetScene().Record("render", GetGameObject().Name() + ": light colour " + DescribeColor(color));
    }

    void Light::Serialize(Archive& ar) { ar("m_Color", m_Color); }
}
