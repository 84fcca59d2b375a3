/*
 * Makes a shot turn toward a target, finds the zoom system of a shot for instructions, and
 * registers the camera types. The look shot owns its look system and passes each hook on to it,
 * the base class step first. In the late update the system's update step runs before the turn,
 * which reads the target and offset properties afresh with the shot's object as context. The
 * resulting rotation is written to the shot camera's transform, from where the camera base picks
 * it up.
 */
#include "Framework/Cameras/CameraBase.h"
#include "Framework/Cameras/RegisterCameras.h"
#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Cameras/ShotSystemLook.h"
#include "Framework/Cameras/ShotSystemZoom.h"
#include "Framework/Cameras/ShotTypeLook.h"
#include "Framework/Cameras/TInstructionShotZoom.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/RegisterProperties.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Cameras
{
    ShotSystemLook::ShotSystemLook() : m_Target(Common::GetGameObjectPlayer::Create()) {}

    ShotSystemLook::ShotSystemLook(Common::PropertyGetGameObject target, Common::PropertyGetDirection offset)
        : m_Target(std::move(target)), m_Offset(std::move(offset))
    {
    }

    Engine::Transform* ShotSystemLook::GetLookTarget(const TShotType& shot) const
    {
        // Switched off counts as having no target, which also stops Look from turning the shot.
        if (!m_IsActive) return nullptr;
        Engine::GameObject* target = m_Target.Get(shot.Args());
        return target ? &target->GetTransform() : nullptr;
    }

    Engine::Vector3 ShotSystemLook::GetLookPosition(const TShotType& shot) const
    {
        const Engine::Transform* target = GetLookTarget(shot);
        if (!target) return Engine::Math::Zero();
        return target->Position() + m_Offset.Get(shot.Args());
    }

    void ShotSystemLook::Look(TShotType& shot) const
    {
        // This check can't be left to GetLookPosition: its zero for a missing target would turn
        // the shot toward the world origin.
        if (!GetLookTarget(shot)) return;
        const Engine::Vector3 direction = GetLookPosition(shot) - shot.Position();
        // A direction of almost no length gives no usable rotation, so the old one stays. Squared
        // lengths are compared to spare a square root: a shot at (0, 1, 0) and a look point at (0,
        // 1, 5) give (0, 0, 5), squared 25, and the shot turns.
        if (Engine::Math::SqrMagnitude(direction) < Engine::Math::VECTOR_EPSILON * Engine::Math::VECTOR_EPSILON) return;
        shot.SetRotation(Engine::Math::LookRotation(direction, Engine::Math::Up()));
    }

    void ShotSystemLook::Serialize(Engine::Archive& ar)
    {
        ar("m_IsActive", m_IsActive);
        ar("m_Target", m_Target);
        ar("m_Offset", m_Offset);
    }

    void ShotSystemZoom::Serialize(Engine::Archive& ar)
    {
        ar("m_Level", m_Level);
        ar("m_SmoothTime", m_SmoothTime);
    }

    // The table holds the address of this member. That stays valid because shot types can't be
    // copied and the member lives as long as the table's owner.
    ShotTypeLook::ShotTypeLook() { AddSystem(m_ShotSystemLook); }
    // Enters the member, not the parameter, which is gone once the constructor returns.
    ShotTypeLook::ShotTypeLook(ShotSystemLook look) : m_ShotSystemLook(std::move(look)) { AddSystem(m_ShotSystemLook); }

    void ShotTypeLook::OnBeforeAwake(ShotCamera& shotCamera)
    {
        // The base step stores the shot camera; a system step run before it would find no
        // transform or context.
        TShotType::OnBeforeAwake(shotCamera);
        m_ShotSystemLook.OnAwake(*this);
    }

    void ShotTypeLook::OnBeforeStart(ShotCamera& shotCamera)
    {
        TShotType::OnBeforeStart(shotCamera);
        m_ShotSystemLook.OnStart(*this);
    }

    void ShotTypeLook::OnBeforeDestroy(ShotCamera& shotCamera)
    {
        TShotType::OnBeforeDestroy(shotCamera);
        m_ShotSystemLook.OnDestroy(*this);
    }

    void ShotTypeLook::OnBeforeEnable(CameraBase& camera)
    {
        TShotType::OnBeforeEnable(camera);
        m_ShotSystemLook.OnEnable(*this, camera);
    }

    void ShotTypeLook::OnBeforeDisable(CameraBase& camera)
    {
        TShotType::OnBeforeDisable(camera);
        m_ShotSystemLook.OnDisable(*this, camera);
    }

    void ShotTypeLook::OnBeforeUpdate()
    {
        TShotType::OnBeforeUpdate();
        m_ShotSystemLook.OnUpdate(*this);
    }

    void ShotTypeLook::OnAfterUpdate()
    {
        TShotType::OnAfterUpdate();
        // The turn comes last in the shot's update, so it starts from the position the shot has by
        // then.
        m_ShotSystemLook.Look(*this);
    }

    // The system table isn't stored; the constructor has already filled it.
    void ShotTypeLook::Serialize(Engine::Archive& ar) { ar("m_ShotSystemLook", m_ShotSystemLook); }

    ShotSystemZoom* TInstructionShotZoom::GetZoomSystem(const Common::Args& args) const
    {
        Engine::GameObject* object = m_Shot.Get(args);
        const ShotCamera* shotCamera = object ? object->GetComponent<ShotCamera>() : nullptr;
        const TShotType* shot = shotCamera ? shotCamera->ShotType() : nullptr;
        // The lookup casts by id alone, so an id must belong to one system type. A look shot
        // enters just its look system and therefore gives null here.
        return shot ? shot->GetSystem<ShotSystemZoom>() : nullptr;
    }

    void TInstructionShotZoom::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_Shot", m_Shot);
    }

    void RegisterCameras()
    {
        // Properties go first, since the look system of the shot type registered below is built
        // from them.
        Common::RegisterProperties();
        using Common::CatalogueEntry;
        using Common::RegisterNode;
        // The order given here has to match the component's own, which places the pose copy after
        // the shot updates.
        RegisterNode<CameraBase, Engine::Component>(
            "CameraBase", CatalogueEntry{.Title = "Camera", .Category = "Cameras/Camera",
                                         .Description = "The camera that shows one shot at a time",
                                         .MenuPath = "Veltrane/Cameras/Camera",
                                         .ExecutionOrder = CameraBase::EXECUTION_ORDER});
        RegisterNode<ShotCamera, Engine::Component>(
            "ShotCamera", CatalogueEntry{.Title = "Shot Camera", .Category = "Cameras/Shot Camera",
                                         .Description = "A camera shot placed in the scene",
                                         .MenuPath = "Veltrane/Cameras/Shot Camera"});
        RegisterNode<ShotTypeLook, TShotType>(
            "ShotTypeLook", CatalogueEntry{.Title = "Look", .Category = "Look",
                                           .Description = "Looks at a target from where the shot stands"});
    }
}
