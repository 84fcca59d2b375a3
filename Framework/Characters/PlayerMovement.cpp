/*
 * Turns the move input into a ground direction seen from the main camera and hands it to the
 * character on the same object. The step goes through the character's MotionDriver, so the
 * transform does not move here.
 */
#include "Framework/Characters/PlayerMovement.h"

#include "Framework/Cameras/MainCamera.h"
#include "Framework/Characters/Character.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Characters
{
    void PlayerMovement::Start() { m_InputMove.OnStartup(); }

    void PlayerMovement::Update()
    {
        // The slot is updated before it is read, and also when the object has no character.
        m_InputMove.OnUpdate();
        const Engine::Vector2 input = m_InputMove.Read();
        Character* character = GetGameObject().GetComponent<Character>();
        if (!character) return;
        Engine::Vector3 forward = Engine::Math::ProjectOnPlane(Cameras::MainCamera::Forward(), Engine::Math::Up());
        // A camera looking straight down has no ground forward: push along the world's.
        if (Engine::Math::SqrMagnitude(forward) < Engine::Math::VECTOR_EPSILON * Engine::Math::VECTOR_EPSILON)
            forward = Engine::Math::Forward();
        forward = Engine::Math::Normalize(forward);
        const Engine::Vector3 right = Engine::Math::Cross(Engine::Math::Up(), forward);
        // Input (1, 1) would be about 1.41 long and is cut to 1, so diagonals are no faster; a
        // half-pushed stick keeps its 0.5. At speed 4 and a frame of 0.02 seconds, a full push
        // steps 0.08.
        const Engine::Vector3 direction = Engine::Math::ClampMagnitude(right * input.x + forward * input.y, 1.0f);
        character->SetInputDirection(direction);
        character->Motion().AddPosition(direction * (m_Speed * character->DeltaTime()));
    }

    void PlayerMovement::OnDestroy() { m_InputMove.OnDispose(); }

    void PlayerMovement::Serialize(Engine::Archive& ar)
    {
        ar("m_InputMove", m_InputMove);
        ar("m_Speed", m_Speed);
    }
}
