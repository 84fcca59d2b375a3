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

    bool GameObject::ActiveInHierarchy() const { return m_ActiveInHierarchy; }

    void GameObject::SetActive(bool active)
    {
        if (m_ActiveSelf == active) return;
        m_ActiveSelf = active;
        // Under an inactive parent nothing below changes its effective activity, so no hook can run:
        // a loader that sets a deep hierarchy's flags before its root's stays linear.
        if (m_Parent && !m_Parent->m_ActiveInHierarchy) return;
        RefreshActivity();
    }

    void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
    {
        if (parent == m_Parent) return;
        // Only an object with children can be a strict ancestor of the new parent.
        if (parent == this || !m_Children.empty())
            for (const GameObject* node = parent; node; node = node->m_Parent)
                if (node == this) throw ArgumentError("An object cannot become a child of itself or of its descendants");
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        if (worldPositionStays)
        {
            position = m_Transform.Position();
            rotation = m_Transform.Rotation();
        }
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
        if (m_Destroyed) throw InvalidOperation("Cannot add a component to the destroyed object '" + m_Name + "'");
        if (m_Scene->m_TearingDown) m_Scene->RefuseWhileTearingDown("component to '" + m_Name + "'");
        component->m_GameObject = this;
        Component& ref = *component;
        m_Components.push_back(std::move(component));
        m_Scene->OnAttached(ref);
        return ref;
    }

    void GameObject::CollectSubtree(std::vector<GameObject*>& out)
    {
        // Depth first, parents before children, without recursion: hierarchies may be deep.
        out.push_back(this);
        if (m_Children.empty()) return;
        auto lease = m_Scene->m_WalkScratch.Take();
        std::vector<std::pair<GameObject*, size_t>>& stack = *lease;
        stack.emplace_back(this, 0);
        while (!stack.empty())
        {
            auto& [node, next] = stack.back();
            if (next == node->m_Children.size())
            {
                stack.pop_back();
                continue;
            }
            GameObject* child = node->m_Children[next++];
            out.push_back(child);
            stack.emplace_back(child, 0);
        }
    }

    void GameObject::UpdateActivity(std::vector<GameObject*>& subtree)
    {
        CollectSubtree(subtree);
        // Parents come first, so each reads a parent that is already up to date. The pass lists follow at
        // once, before any hook runs, as a pass reading the flags would.
        for (GameObject* object : subtree)
        {
            const bool active = object->m_ActiveSelf && (!object->m_Parent || object->m_Parent->m_ActiveInHierarchy);
            if (active == object->m_ActiveInHierarchy) continue;
            object->m_ActiveInHierarchy = active;
            for (const auto& component : object->m_Components) m_Scene->Relist(*component);
        }
    }

    void GameObject::RefreshActivity()
    {
        // Every flag first, so the hooks below see the whole subtree as it now is. The hooks may
        // change activity again (nested refreshes take lists of their own).
        auto lease = m_Scene->m_SubtreeScratch.Take();
        std::vector<GameObject*>& subtree = *lease;
        UpdateActivity(subtree);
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
