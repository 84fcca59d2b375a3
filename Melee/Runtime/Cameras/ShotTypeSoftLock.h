#pragma once

#include "Melee/Runtime/Cameras/ShotSystemSoftLock.h"

#include "Framework/Cameras/ShotTypeLook.h"

#include <array>
#include <span>

namespace Veltrane::Runtime::Melee
{
    // A look shot for melee fights: it looks at the midpoint between the player and the player's
    // combat target, and its soft-lock system orbits and distances the camera around that point. Each
    // hook runs the look shot's step first, then the soft-lock system's.
    //
    // Stored fields: m_ShotSystemLook (looking at the player with the offset toward its target),
    // m_ShotSystemSoftLock.
    class ShotTypeSoftLock final : public Cameras::ShotTypeLook
    {
    public:
        ShotTypeSoftLock();

        ShotSystemSoftLock& SoftLock() { return m_ShotSystemSoftLock; }
        const ShotSystemSoftLock& SoftLock() const { return m_ShotSystemSoftLock; }

        void OnBeforeAwake(Cameras::ShotCamera& shotCamera) override;
        void OnBeforeStart(Cameras::ShotCamera& shotCamera) override;
        void OnBeforeDestroy(Cameras::ShotCamera& shotCamera) override;
        void OnBeforeEnable(Cameras::CameraBase& camera) override;
        void OnBeforeDisable(Cameras::CameraBase& camera) override;
        void OnBeforeUpdate() override;

        // The look target's transform and its character's primary combat target's (each null when
        // missing); the same two entries, refilled at every read.
        std::span<Engine::Transform* const> Ignore() override;

        // Adds both to the soft-lock target angles.
        void AddRotation(float pitch, float yaw);

        void Serialize(Engine::Archive& ar) override;

    private:
        ShotSystemSoftLock m_ShotSystemSoftLock;
        std::array<Engine::Transform*, 2> m_Ignore{};
    };

    // Registers the soft-lock shot. Call before the first scene loads; again is harmless.
    void RegisterMeleeCameras();
}
