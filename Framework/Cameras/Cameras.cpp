/*
 * Runs the exchange between a camera and the shot it shows. A shot camera passes its awake, start,
 * late update and destroy callbacks on to its shot type, which reaches back to that camera's
 * transform and clock through a reference set in awake. The camera base keeps the current shot,
 * links the two both ways when shots change, and copies the shot's pose in its own late update.
 * That copy has to run after the shot cameras have updated, or the picture lags a frame.
 */
#include "Framework/Cameras/CameraBase.h"
#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Cameras/ShotType.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Cameras
{
    // Until this has run, the accessors below fall back to a zero position, the identity rotation
    // and a zero frame time, and the setters do nothing. An override has to call it.
    void TShotType::OnBeforeAwake(ShotCamera& shotCamera) { m_ShotCamera = Engine::Ref<ShotCamera>(&shotCamera); }

    ShotCamera* TShotType::GetShotCamera() const { return m_ShotCamera.Get(); }

    bool TShotType::IsActive() const
    {
        const ShotCamera* shotCamera = GetShotCamera();
        return shotCamera && shotCamera->IsActive();
    }

    Common::Args TShotType::Args() const
    {
        ShotCamera* shotCamera = GetShotCamera();
        return Common::Args(shotCamera ? &shotCamera->GetGameObject() : nullptr);
    }

    float TShotType::DeltaTime() const
    {
        const ShotCamera* shotCamera = GetShotCamera();
        return shotCamera ? shotCamera->DeltaTime() : 0.0f;
    }

    Engine::Vector3 TShotType::Position() const
    {
        const ShotCamera* shotCamera = GetShotCamera();
        return shotCamera ? shotCamera->GetTransform().Position() : Engine::Math::Zero();
    }

    Engine::Quaternion TShotType::Rotation() const
    {
        const ShotCamera* shotCamera = GetShotCamera();
        return shotCamera ? shotCamera->GetTransform().Rotation() : Engine::Math::Identity();
    }

    void TShotType::SetPosition(const Engine::Vector3& position)
    {
        if (ShotCamera* shotCamera = GetShotCamera()) shotCamera->GetTransform().SetPosition(position);
    }

    void TShotType::SetRotation(const Engine::Quaternion& rotation)
    {
        if (ShotCamera* shotCamera = GetShotCamera()) shotCamera->GetTransform().SetRotation(rotation);
    }

    // A linear search over a small table; if an id was entered twice, the first entry wins.
    TShotSystem* TShotType::GetSystem(uint32_t id) const
    {
        for (const auto& [key, system] : m_Systems)
            if (key == id) return system;
        return nullptr;
    }

    ShotCamera::ShotCamera() = default;
    ShotCamera::ShotCamera(std::unique_ptr<TShotType> shotType) : m_ShotType(std::move(shotType)) {}
    ShotCamera::~ShotCamera() = default;

    void ShotCamera::Awake()
    {
        if (m_ShotType) m_ShotType->OnBeforeAwake(*this);
    }

    void ShotCamera::Start()
    {
        if (m_ShotType) m_ShotType->OnBeforeStart(*this);
    }

    void ShotCamera::LateUpdate()
    {
        if (!m_ShotType) return;
        m_ShotType->OnBeforeUpdate();
        m_ShotType->OnAfterUpdate();
    }

    void ShotCamera::OnDestroy()
    {
        if (m_ShotType) m_ShotType->OnBeforeDestroy(*this);
    }

    void ShotCamera::Serialize(Engine::Archive& ar)
    {
        ar("m_TimeMode", m_TimeMode);
        ar("m_ShotType", m_ShotType);
    }

    void CameraBase::ChangeShot(ShotCamera* shot)
    {
        ShotCamera* current = m_Current.Get();
        if (current == shot) return;
        // Held before calling out: a hook may change shots again.
        const Engine::Ref<ShotCamera> next(shot);
        if (current)
        {
            // Both links are cut before the hook runs, so the old shot already reads as inactive
            // there and a nested ChangeShot finds no shot to disable twice.
            m_Current.Reset();
            current->m_Camera.Reset();
            if (current->ShotType()) current->ShotType()->OnBeforeDisable(*this);
        }
        ShotCamera* target = next.Get();
        // A shot set by the disable hook wins. Going from A to B, if A's hook changes to C, then C
        // stays shown and B is never enabled.
        if (!target || !m_Current.IsNull()) return;
        m_Current = next;
        // Linked before the hook, so the shot reads as active inside it.
        target->m_Camera = Engine::Ref<CameraBase>(this);
        if (target->ShotType()) target->ShotType()->OnBeforeEnable(*this);
    }

    void CameraBase::Start()
    {
        // A shot chosen before start is kept; the stored one is only the fallback.
        if (m_Current.IsNull()) ChangeShot(m_Shot.Get());
    }

    void CameraBase::LateUpdate()
    {
        const ShotCamera* shot = m_Current.Get();
        if (!shot) return;
        const Engine::Transform& pose = shot->GetTransform();
        GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
    }

    // Changing to none gives the shown shot its disable hook and clears its link to this camera.
    void CameraBase::OnDestroy() { ChangeShot(nullptr); }

    void CameraBase::Serialize(Engine::Archive& ar) { ar("m_Shot", m_Shot); }
}
