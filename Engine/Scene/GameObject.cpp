#include "Engine/Scene/GameObject.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"

#include <algorithm>

namespace Engine
{
    GameObject::GameObject(Scene& scene, std::string name) : m_Scene(&scene), m_Name(std::move(name)), m_Transform(*this) {}

    GameObject::~GameObject() = default;

    void GameObject::SetLayer(int32_t layer)
    {
        if (layer < 0 || layer > 31) throw ArgumentOutOfRange("layer", "Layers are 0 to 31");
        m_Layer = layer;
    }

    bool GameObject::ActiveInHierarchy() const
    {
        for (const GameObject* node = this; node; node = node->m_Parent)
            if (!node->m_ActiveSelf) return false;
        return true;
    }

    void GameObject::SetActive(bool active)
    {
        if (m_ActiveSelf == active) return;
        m_ActiveSelf = active;
        RefreshActivity();
    }

    void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
    {
        if (parent == m_Parent) return;
        for (const GameObject* node = parent; node; node = node->m_Parent)
            if (node == this) throw ArgumentError("An object cannot become a child of itself or of its descendants");
        const glm::vec3 position = m_Transform.Position();
        const glm::quat rotation = m_Transform.Rotation();
        if (m_Parent) std::erase(m_Parent->m_Children, this);
        m_Parent = parent;
        if (parent) parent->m_Children.push_back(this);
        m_Transform.Touch();
        if (worldPositionStays) m_Transform.SetPositionAndRotation(position, rotation);
        RefreshActivity();
    }

    GameObject* GameObject::FindChild(const std::string& name) const
    {
        for (GameObject* child : m_Children)
            if (child->IsAlive() && child->m_Name == name) return child;
        return nullptr;
    }

    std::string GameObject::Path() const
    {
        return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
    }

    Component& GameObject::Attach(std::shared_ptr<Component> component)
    {
        if (!component) throw ArgumentError("Cannot add a null component");
        if (component->m_GameObject) throw InvalidOperation("The component already belongs to an object");
        component->m_GameObject = this;
        Component& ref = *component;
        m_Components.push_back(std::move(component));
        m_Scene->OnAttached(ref);
        return ref;
    }

    void GameObject::CollectSubtree(std::vector<GameObject*>& out)
    {
        out.push_back(this);
        for (GameObject* child : m_Children) child->CollectSubtree(out);
    }

    void GameObject::RefreshActivity()
    {
        std::vector<GameObject*> subtree;
        CollectSubtree(subtree);
        for (GameObject* object : subtree)
        {
            if (!object->ActiveInHierarchy()) object->StopAllRoutines();
            // Hooks may add components; walk by index over what was there.
            const size_t count = object->m_Components.size();
            for (size_t i = 0; i < count && i < object->m_Components.size(); ++i)
            {
                std::shared_ptr<Component> component = object->m_Components[i];
                m_Scene->Refresh(*component);
            }
        }
    }

    void GameObject::AddRoutine(Task routine)
    {
        if (routine.IsCompleted()) return;
        std::erase_if(m_Routines, [](const Task& task) { return task.IsCompleted(); });
        if (!ActiveInHierarchy() || m_Destroyed)
        {
            routine.Cancel();
            return;
        }
        m_Routines.push_back(std::move(routine));
    }

    void GameObject::StopAllRoutines()
    {
        std::vector<Task> routines;
        routines.swap(m_Routines);
        for (const Task& routine : routines) routine.Cancel();
    }
}
