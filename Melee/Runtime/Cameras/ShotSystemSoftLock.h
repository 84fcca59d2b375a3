#pragma once

#include "Framework/Cameras/ShotSystem.h"
#include "Framework/Input/InputSlotVector2.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Core/Math.h"

namespace Engine
{
    class Archive;
    class Transform;
}

namespace Veltrane::Runtime::Cameras
{
    class ShotSystemLook;
}

namespace Veltrane::Runtime::Melee
{
    // The soft-lock shot's own system: it keeps the orbit angles (x = pitch, y = yaw, degrees) and the
    // distance ratio, and sets the shot's position every camera update. The orbit centre sits above the
    // look point; the camera rises by m_ExtraHeight and backs off by m_ExtraRadius as the player's
    // target moves from m_MinDistance to m_MaxDistance away across the screen. Ratio and angles follow
    // their targets with the engine's smooth-damp, which holds still for a frame time of 0 and takes a
    // smooth time of 0 as the shortest one, so neither gives a NaN.
    class ShotSystemSoftLock final : public Cameras::TShotSystem
    {
    public:
        static constexpr uint32_t ID = MakeId("ShotSystemSoftLock");

        ShotSystemSoftLock();

        uint32_t Id() const override { return ID; }

        void OnAwake(Cameras::TShotType& shot) override;
        void OnDestroy(Cameras::TShotType& shot) override;
        void OnEnable(Cameras::TShotType& shot, Cameras::CameraBase& camera) override;
        void OnUpdate(Cameras::TShotType& shot) override;

        float Pitch() const { return m_OrbitAnglesTarget.x; }
        void SetPitch(float degrees) { m_OrbitAnglesTarget.x = degrees; }
        float Yaw() const { return m_OrbitAnglesTarget.y; }
        void SetYaw(float degrees) { m_OrbitAnglesTarget.y = degrees; }
        float MaxPitch() const { return m_MaxPitch; }
        void SetMaxPitch(float degrees) { m_MaxPitch = degrees; }

        // Sets the target and the current angles.
        void SetRotation(float pitch, float yaw);
        // The angles of the rotation looking along the direction (pitch in (-180, 180], yaw in [0, 360)).
        void SetDirection(const Engine::Vector3& direction);
        // Target pitch += delta.y, target yaw += delta.x.
        void ComputeInput(Cameras::TShotType& shot, const Engine::Vector2& delta);
        // The target's offset from the look target across the screen plane, mapped from
        // [m_MinDistance, m_MaxDistance] to [0, 1]; 0 without a look target.
        float ComputeRatio(const Cameras::TShotType& shot) const;

        const Engine::Vector2& CurrentAngles() const { return m_OrbitAnglesCurrent; }
        float CurrentRatio() const { return m_CurrentRatio; }
        const Engine::Vector3& LastTargetPosition() const { return m_LastTargetPosition; }
        Common::InputSlotVector2& InputOrbit() { return m_InputOrbit; }
        void SetInputOrbit(Common::InputSlotVector2 slot) { m_InputOrbit = std::move(slot); }
        void SetDistances(float minDistance, float maxDistance)
        {
            m_MinDistance = minDistance;
            m_MaxDistance = maxDistance;
        }
        void SetSmoothTime(float seconds) { m_SmoothTime = seconds; }

        void Serialize(Engine::Archive& ar) override;

    private:
        static const Cameras::ShotSystemLook* Look(const Cameras::TShotType& shot);
        Engine::Vector3 OrbitCentre(const Cameras::TShotType& shot, float height) const;
        void ConstrainTargetAngles();
        float GetRotationDamp(float current, float target, float& velocity, float deltaTime) const;

        Common::InputSlotVector2 m_InputOrbit;
        float m_MinDistance = 1.0f;
        float m_MaxDistance = 3.0f;
        float m_Height = 0.5f;
        float m_Radius = 3.0f;
        float m_ExtraHeight = 2.0f;
        float m_ExtraRadius = 3.0f;
        Common::PropertyGetDecimal m_InputSensitivityX;
        Common::PropertyGetDecimal m_InputSensitivityY;
        float m_MaxPitch = 60.0f;
        float m_SmoothTime = 0.5f;

        Engine::Vector3 m_LastTargetPosition{0.0f};
        Engine::Vector2 m_OrbitAnglesCurrent{45.0f, 0.0f};
        Engine::Vector2 m_OrbitAnglesTarget{45.0f, 0.0f};
        float m_CurrentRatio = 0.0f;
        float m_RatioVelocity = 0.0f;
        float m_VelocityX = 0.0f;
        float m_VelocityY = 0.0f;
    };
}
