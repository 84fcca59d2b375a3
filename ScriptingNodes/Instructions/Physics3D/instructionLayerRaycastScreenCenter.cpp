/*
 * Finds the point the main camera looks at and hands it to a position setter. The ray is cast in
 * the physics world of the camera's own scene, so colliders of a scene with another world aren't
 * hit.
 */
#include "ScriptingNodes/Instructions/Physics3D/instructionLayerRaycastScreenCenter.h"

#include "Framework/Cameras/MainCamera.h"

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

using Veltrane::Runtime::Cameras::MainCamera;
using Veltrane::Runtime::Common::Args;

Engine::Task instructionLayerRaycastScreenCenter::Run(Args args)
{
    Engine::GameObject* camera = MainCamera::Get();
    if (!camera) return Completed();
    const Engine::Transform& transform = camera->GetTransform();
    Engine::RaycastHit hit;
    // The setter runs only on a hit, so a miss leaves the earlier position in place.
    if (Engine::PhysicsWorld::For(camera->GetScene())
            .Raycast(transform.Position(), transform.Forward(), hit, MAX_DISTANCE, m_layerMask))
        m_Position.Set(hit.Point, args);
    return Completed();
}

void instructionLayerRaycastScreenCenter::Serialize(Engine::Archive& ar)
{
    Instruction::Serialize(ar);
    ar("m_layerMask", m_layerMask);
    ar("m_Position", m_Position);
}
