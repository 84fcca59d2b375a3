/*
 * Stores an aspect ratio and records each change made through the setter; serialization writes the
 * field directly and records nothing.
 */
#include "Engine/UI/AspectRatioFitter.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

namespace Engine
{
    void AspectRatioFitter::SetAspectRatio(float ratio)
    {
        if (ratio == m_AspectRatio) return;
        m_AspectRatio = ratio;
        // Four significant digits: 1.77778 is recorded as 1.778.
        GetScene().Record("ui", fmt::format("{}: aspect ratio {:.4g}", GetGameObject().Name(), ratio));
    }

    void AspectRatioFitter::Serialize(Archive& ar) { ar("m_AspectRatio", m_AspectRatio); }
}
