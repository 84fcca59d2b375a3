#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine
{
    class Archive;

    // The rectangle of a user-interface object on a screen-space overlay canvas, where world units are
    // pixels (origin lower left). The anchored position is the position relative to the parent's pivot,
    // that is the local position's x and y; the rectangle is the size around the pivot.
    //
    // Stored fields: m_SizeDelta (pixels, (100, 100)), m_Pivot (fraction of the size, (0.5, 0.5)).
    class RectTransform final : public Component
    {
    public:
        Vector2 AnchoredPosition() const;
        void SetAnchoredPosition(const Vector2& position);
        Vector3 Position() const;
        void SetPosition(const Vector3& position);

        const Vector2& SizeDelta() const { return m_SizeDelta; }
        void SetSizeDelta(const Vector2& size) { m_SizeDelta = size; }
        const Vector2& Pivot() const { return m_Pivot; }
        void SetPivot(const Vector2& pivot) { m_Pivot = pivot; }

        // The size on screen, scaled by the object's scale.
        Vector2 ScreenSize() const;
        // The screen position of the rectangle's centre.
        Vector2 ScreenCenter() const;
        // Edges included.
        bool Contains(const Vector2& screenPoint) const;

        void Serialize(Archive& ar) override;

    private:
        Vector2 m_SizeDelta{100.0f, 100.0f};
        Vector2 m_Pivot{0.5f, 0.5f};
    };
}
