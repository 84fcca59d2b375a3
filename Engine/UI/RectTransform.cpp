/*
 * Places a rectangle on screen from the object's transform plus a stored size and pivot. Positions
 * are read from and written to the transform, so nothing is cached here; the centre and the hit
 * test are worked out from them on each call.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

namespace Engine
{
    Vector2 RectTransform::AnchoredPosition() const
    {
        const Vector3& local = GetTransform().LocalPosition();
        return {local.x, local.y};
    }

    void RectTransform::SetAnchoredPosition(const Vector2& position)
    {
        Transform& transform = GetTransform();
        // Keeps the local z, which the anchored position does not carry.
        transform.SetLocalPosition({position.x, position.y, transform.LocalPosition().z});
    }

    Vector3 RectTransform::Position() const { return GetTransform().Position(); }
    void RectTransform::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }

    Vector2 RectTransform::ScreenSize() const
    {
        const Vector3 scale = GetTransform().LossyScale();
        return {m_SizeDelta.x * scale.x, m_SizeDelta.y * scale.y};
    }

    Vector2 RectTransform::ScreenCenter() const
    {
        const Vector3 position = Position();
        // With pivot (0, 0), size (100, 50) and position (10, 20), the centre is (60, 45).
        return Vector2{position.x, position.y} + (Vector2{0.5f, 0.5f} - m_Pivot) * ScreenSize();
    }

    bool RectTransform::Contains(const Vector2& point) const
    {
        const Vector3 position = Position();
        const Vector2 size = ScreenSize();
        // The pivot sits at the position: pivot 0.5, width 100 and x 200 span 150 to 250.
        const Vector2 min = Vector2{position.x, position.y} - m_Pivot * size;
        const Vector2 max = min + size;
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    void RectTransform::Serialize(Archive& ar)
    {
        ar("m_SizeDelta", m_SizeDelta);
        ar("m_Pivot", m_Pivot);
    }
}
