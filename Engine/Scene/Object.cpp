/*
 * Hands a destroy request to the scene that owns the object, picking the queue call by runtime
 * type; null or already destroyed objects are ignored.
 */
#include "Engine/Scene/Object.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine
{
    void Object::Destroy(Object* object)
    {
        if (!object || object->m_Destroyed) return;
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
            gameObject->GetScene().QueueDestroy(*gameObject);
        else if (auto* component = dynamic_cast<Component*>(object))
            component->GetScene().QueueDestroy(*component);
    }
}
