#pragma once

#include "Engine/Scene/Component.h"

namespace Engine
{
    class Archive;

    // Keeps a user-interface element at a width-to-height ratio. Nothing is laid out: each change of
    // ratio is recorded as a "ui" record "<object>: aspect ratio <ratio>".
    class AspectRatioFitter final : public Component
    {
    public:
        float AspectRatio() const { return m_AspectRatio; }
        void SetAspectRatio(float ratio);

        void Serialize(Archive& ar) override;

    private:
        float m_AspectRatio = 1.0f;
    };
}
