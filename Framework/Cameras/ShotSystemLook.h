#pragma once

#include "Framework/Cameras/ShotSystem.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Core/Math.h"

namespace Engine
{
    class Transform;
}

namespace Veltrane::Runtime::Cameras
{
    // Turns its shot toward a look point: the look target's position plus an offset.
    //
    // Stored fields: m_IsActive (true), m_Target (object property, the player), m_Offset (direction
    // property, zero).
    class ShotSystemLook final : public TShotSystem
    {
    public:
        static constexpr uint32_t ID = MakeId("ShotSystemLook");

        ShotSystemLook();
        ShotSystemLook(Common::PropertyGetGameObject target, Common::PropertyGetDirection offset);

        uint32_t Id() const override { return ID; }

        bool IsActive() const { return m_IsActive; }
        void SetActive(bool active) { m_IsActive = active; }

        // The target's transform; null while switched off or without a target.
        Engine::Transform* GetLookTarget(const TShotType& shot) const;
        // The target's position plus the offset; zero without a target.
        Engine::Vector3 GetLookPosition(const TShotType& shot) const;

        // Turns the shot toward the look position (nothing without a target or when the shot is on it).
        void Look(TShotType& shot) const;

        void Serialize(Engine::Archive& ar) override;

    private:
        bool m_IsActive = true;
        Common::PropertyGetGameObject m_Target;
        Common::PropertyGetDirection m_Offset;
    };
}
