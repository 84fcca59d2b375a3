/*
 * Turns orbit input and the distance to the combat target into a camera position around the look
 * point. The shot hands its hooks on to the soft-lock system, whose OnUpdate does the work: input
 * moves the target angles, the limits are applied, and damping draws the current angles and
 * distance ratio after their targets. Those values then give the height, radius and direction of
 * the camera. Setters that touch only the target angles therefore take effect gradually, while
 * SetRotation, which enabling the shot also uses, moves target and current together.
 */
#include "Melee/Runtime/Cameras/ShotTypeSoftLock.h"

#include "Melee/Runtime/Properties/GetDirectionMeleeCharacterTarget.h"

#include "Framework/Cameras/CameraBase.h"
#include "Framework/Cameras/RegisterCameras.h"
#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Cameras/ShotSystemLook.h"
#include "Framework/Characters/Character.h"
#include "Framework/Common/Catalogue.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"

#include <cmath>
#include <limits>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Given to SmoothDamp as its maximum speed, so the smooth time alone sets the pace.
        constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();

        // Euler degrees in [0, 360) taken into (-180, 180].
        float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

        // A null transform gives null, which PrimaryTarget accepts, so ComputeRatio can chain the
        // two without a check between them.
        const Characters::Character* CharacterOf(const Engine::Transform* transform)
        {
            return transform ? transform->GetGameObject().GetComponent<Characters::Character>() : nullptr;
        }

        Engine::Transform* PrimaryTarget(const Characters::Character* character)
        {
            Engine::GameObject* target = character ? character->Combat().Targets().Primary() : nullptr;
            return target ? &target->GetTransform() : nullptr;
        }
    }

    ShotSystemSoftLock::ShotSystemSoftLock()
        : m_InputOrbit(Common::InputSlotVector2::MotionSecondary()), m_InputSensitivityX(180.0), m_InputSensitivityY(180.0)
    {
    }

    const Cameras::ShotSystemLook* ShotSystemSoftLock::Look(const Cameras::TShotType& shot)
    {
        return shot.GetSystem<Cameras::ShotSystemLook>();
    }

    void ShotSystemSoftLock::OnAwake(Cameras::TShotType& shot)
    {
        TShotSystem::OnAwake(shot);
        m_InputOrbit.OnStartup();
    }

    void ShotSystemSoftLock::OnDestroy(Cameras::TShotType& shot)
    {
        TShotSystem::OnDestroy(shot);
        m_InputOrbit.OnDispose();
    }

    Engine::Vector3 ShotSystemSoftLock::OrbitCentre(const Cameras::TShotType& shot, float height) const
    {
        const Cameras::ShotSystemLook* look = Look(shot);
        // The stored centre already includes the height of the update that saved it. Adding height
        // again would lift the camera further on every update without a look target.
        if (!look || !look->GetLookTarget(shot)) return m_LastTargetPosition;
        return look->GetLookPosition(shot) + Engine::Math::Up() * height;
    }

    float ShotSystemSoftLock::ComputeRatio(const Cameras::TShotType& shot) const
    {
        const Cameras::ShotSystemLook* look = Look(shot);
        const Engine::Transform* lookTarget = look ? look->GetLookTarget(shot) : nullptr;
        if (!lookTarget) return 0.0f;
        const Engine::Transform* target = PrimaryTarget(CharacterOf(lookTarget));
        // With no combat target the offset is zero, which ends as ratio 0: with the default
        // distances, (0 - 1) / 2 = -0.5 is clamped.
        if (!target) target = lookTarget;
        Engine::Vector3 d = target->Position() - lookTarget->Position();
        const Engine::Vector3 f = Engine::Math::Rotate(shot.Rotation(), Engine::Math::Forward());
        const float ff = Engine::Math::Dot(f, f);
        // Removes the part of the offset along the view, so depth alone does not widen the shot.
        // Dividing by ff keeps this right when f is not of unit length.
        if (ff > 0.0f) d = d - f * (Engine::Math::Dot(d, f) / ff);
        // Equal distances would divide by zero below. With the defaults 1 and 3, an offset of 2
        // gives (2 - 1) / 2 = 0.5.
        if (m_MinDistance == m_MaxDistance) return 0.0f;
        return Engine::Math::Clamp((Engine::Math::Magnitude(d) - m_MinDistance) / (m_MaxDistance - m_MinDistance), 0.0f, 1.0f);
    }

    void ShotSystemSoftLock::ConstrainTargetAngles()
    {
        // m_MaxPitch is the whole span, half to each side of level: 60 allows -30 to 30.
        m_OrbitAnglesTarget.x = Engine::Math::Clamp(m_OrbitAnglesTarget.x, -m_MaxPitch / 2.0f, m_MaxPitch / 2.0f);
        if (m_OrbitAnglesTarget.y < 0.0f)
            m_OrbitAnglesTarget.y += 360.0f;
        else if (m_OrbitAnglesTarget.y >= 360.0f)
            m_OrbitAnglesTarget.y -= 360.0f;
    }

    float ShotSystemSoftLock::GetRotationDamp(float current, float target, float& velocity, float deltaTime) const
    {
        float delta = target - current;
        // Takes the difference modulo a full turn and then into (-180, 180], so the angle goes the
        // shorter way round: from 350 to 10 the raw -340 becomes 20 and the damping aims at 370.
        // The current angle may therefore leave [0, 360), which does not change the rotation built
        // from it.
        delta = Engine::Math::Clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return Engine::Math::SmoothDamp(current, current + delta, velocity, m_SmoothTime, NO_SPEED_LIMIT, deltaTime);
    }

    void ShotSystemSoftLock::OnUpdate(Cameras::TShotType& shot)
    {
        TShotSystem::OnUpdate(shot);
        // Stays outside the activity test, so the slot is updated for an inactive shot too; only
        // applying its value needs an active one.
        m_InputOrbit.OnUpdate();
        const float dt = shot.DeltaTime();

        if (shot.IsActive())
        {
            const Engine::Vector2 input = m_InputOrbit.Read();
            const Common::Args args = shot.Args();
            const auto sensitivityX = static_cast<float>(m_InputSensitivityX.Get(args));
            const auto sensitivityY = static_cast<float>(m_InputSensitivityY.Get(args));
            if (Engine::Math::SqrMagnitude(input) >= 9.99999944e-11f)
            {
                // Sensitivity is in degrees per second for an input of 1: the default 180 over a
                // frame of 1/60 s adds 3 degrees.
                m_OrbitAnglesTarget.x += input.y * dt * sensitivityY;
                m_OrbitAnglesTarget.y += input.x * dt * sensitivityX;
            }
        }

        m_CurrentRatio = Engine::Math::SmoothDamp(m_CurrentRatio, ComputeRatio(shot), m_RatioVelocity, m_SmoothTime, NO_SPEED_LIMIT, dt);
        // The clamp bounds height and radius even if the smoothed value leaves [0, 1]. With the
        // default fields, 0.5 gives a height of 0.5 + 0.5 * 2 = 1.5 and a radius of 3 + 0.5 * 3 =
        // 4.5.
        const float ratio = Engine::Math::Clamp01(m_CurrentRatio);

        // Comes after the input and before the damping, so the current angles do not chase a pitch
        // beyond the limits.
        ConstrainTargetAngles();
        m_OrbitAnglesCurrent.x = GetRotationDamp(m_OrbitAnglesCurrent.x, m_OrbitAnglesTarget.x, m_VelocityX, dt);
        m_OrbitAnglesCurrent.y = GetRotationDamp(m_OrbitAnglesCurrent.y, m_OrbitAnglesTarget.y, m_VelocityY, dt);

        const float height = m_Height + ratio * m_ExtraHeight;
        const float radius = m_Radius + ratio * m_ExtraRadius;
        // Kept for later updates, where OrbitCentre falls back on it if the look target is gone.
        m_LastTargetPosition = OrbitCentre(shot, height);
        const Engine::Vector3 direction =
            Engine::Math::Rotate(Engine::Math::Euler(m_OrbitAnglesCurrent.x, m_OrbitAnglesCurrent.y, 0.0f), Engine::Math::Forward());
        shot.SetPosition(m_LastTargetPosition - direction * radius);
    }

    void ShotSystemSoftLock::OnEnable(Cameras::TShotType& shot, Cameras::CameraBase& camera)
    {
        TShotSystem::OnEnable(shot, camera);
        const float height = m_Height + Engine::Math::Clamp01(m_CurrentRatio) * m_ExtraHeight;
        const Engine::Vector3 centre = OrbitCentre(shot, height);
        const Engine::Transform& transform = camera.GetTransform();
        const Engine::Vector3 toCentre = centre - transform.Position();
        float pitch = 0.0f;
        // A camera exactly at the centre has no direction toward it, so the pitch stays 0.
        if (Engine::Math::SqrMagnitude(toCentre) > 0.0f)
            pitch = Signed(Engine::Math::EulerAngles(Engine::Math::LookRotation(toCentre, Engine::Math::Up())).x);
        pitch = Engine::Math::Clamp(pitch, -m_MaxPitch / 2.0f, m_MaxPitch / 2.0f);
        // Yaw keeps the camera's present heading, while pitch comes from where the centre lies.
        const float yaw = Engine::Math::EulerAngles(transform.Rotation()).y;
        SetRotation(pitch, yaw);
    }

    void ShotSystemSoftLock::SetRotation(float pitch, float yaw)
    {
        m_OrbitAnglesTarget = {pitch, yaw};
        m_OrbitAnglesCurrent = {pitch, yaw};
    }

    void ShotSystemSoftLock::SetDirection(const Engine::Vector3& direction)
    {
        // Signed matters for the pitch limits: an Euler pitch of 350 means -10, and left as 350
        // the next update would clamp it to the upper limit.
        const Engine::Vector3 angles = Engine::Math::EulerAngles(Engine::Math::LookRotation(direction, Engine::Math::Up()));
        SetRotation(Signed(angles.x), angles.y);
    }

    // The delta counts as degrees, with no frame time or sensitivity applied; limits and easing
    // follow in the next OnUpdate.
    void ShotSystemSoftLock::ComputeInput(Cameras::TShotType&, const Engine::Vector2& delta)
    {
        m_OrbitAnglesTarget.x += delta.y;
        m_OrbitAnglesTarget.y += delta.x;
    }

    void ShotSystemSoftLock::Serialize(Engine::Archive& ar)
    {
        ar("m_InputOrbit", m_InputOrbit);
        ar("m_MinDistance", m_MinDistance);
        ar("m_MaxDistance", m_MaxDistance);
        ar("m_Height", m_Height);
        ar("m_Radius", m_Radius);
        ar("m_ExtraHeight", m_ExtraHeight);
        ar("m_ExtraRadius", m_ExtraRadius);
        ar("m_InputSensitivityX", m_InputSensitivityX);
        ar("m_InputSensitivityY", m_InputSensitivityY);
        // Half of these bounds is 0.5 to 89.5 degrees, short of straight up or down, where yaw
        // loses its meaning.
        ar.Ranged("m_MaxPitch", m_MaxPitch, 1.0f, 179.0f);
        ar("m_SmoothTime", m_SmoothTime);
    }

    ShotTypeSoftLock::ShotTypeSoftLock()
        : ShotTypeLook(Cameras::ShotSystemLook(Common::GetGameObjectPlayer::Create(), GetDirectionMeleeCharacterTarget::Create()))
    {
        // Called in the body because the base class is built before m_ShotSystemSoftLock.
        AddSystem(m_ShotSystemSoftLock);
    }

    void ShotTypeSoftLock::OnBeforeAwake(Cameras::ShotCamera& shotCamera)
    {
        ShotTypeLook::OnBeforeAwake(shotCamera);
        m_ShotSystemSoftLock.OnAwake(*this);
    }

    void ShotTypeSoftLock::OnBeforeStart(Cameras::ShotCamera& shotCamera)
    {
        ShotTypeLook::OnBeforeStart(shotCamera);
        m_ShotSystemSoftLock.OnStart(*this);
    }

    void ShotTypeSoftLock::OnBeforeDestroy(Cameras::ShotCamera& shotCamera)
    {
        ShotTypeLook::OnBeforeDestroy(shotCamera);
        m_ShotSystemSoftLock.OnDestroy(*this);
    }

    void ShotTypeSoftLock::OnBeforeEnable(Cameras::CameraBase& camera)
    {
        ShotTypeLook::OnBeforeEnable(camera);
        m_ShotSystemSoftLock.OnEnable(*this, camera);
    }

    void ShotTypeSoftLock::OnBeforeDisable(Cameras::CameraBase& camera)
    {
        ShotTypeLook::OnBeforeDisable(camera);
        m_ShotSystemSoftLock.OnDisable(*this, camera);
    }

    void ShotTypeSoftLock::OnBeforeUpdate()
    {
        ShotTypeLook::OnBeforeUpdate();
        m_ShotSystemSoftLock.OnUpdate(*this);
    }

    std::span<Engine::Transform* const> ShotTypeSoftLock::Ignore()
    {
        Engine::Transform* lookTarget = Look().GetLookTarget(*this);
        const Characters::Character* character = CharacterOf(lookTarget);
        // A look target without a Character yields two nulls. The span views m_Ignore, so a later
        // call also changes what an earlier span shows.
        m_Ignore[0] = character ? lookTarget : nullptr;
        m_Ignore[1] = character ? PrimaryTarget(character) : nullptr;
        return m_Ignore;
    }

    void ShotTypeSoftLock::AddRotation(float pitch, float yaw)
    {
        m_ShotSystemSoftLock.SetPitch(m_ShotSystemSoftLock.Pitch() + pitch);
        m_ShotSystemSoftLock.SetYaw(m_ShotSystemSoftLock.Yaw() + yaw);
    }

    void ShotTypeSoftLock::Serialize(Engine::Archive& ar)
    {
        ShotTypeLook::Serialize(ar);
        ar("m_ShotSystemSoftLock", m_ShotSystemSoftLock);
    }

    void RegisterMeleeCameras()
    {
        Cameras::RegisterCameras();
        Common::RegisterNode<ShotTypeSoftLock, Cameras::TShotType>(
            "ShotTypeSoftLock",
            Common::CatalogueEntry{.Title = "Soft Lock", .Category = "Soft Lock",
                                   .Description = "Follows the mid point between the character and the targeted one while allowing to orbit"});
    }
}
