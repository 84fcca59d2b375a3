#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
    // A named node of the scene hierarchy that carries a transform and components.
    class GameObject : public Object
    {
    public:
        GameObject(Scene& scene, std::string name);
        ~GameObject() override;

        const std::string& Name() const override { return m_Name; }
        void SetName(std::string name) { m_Name = std::move(name); }
        Scene& GetScene() const { return *m_Scene; }
        Transform& GetTransform() { return m_Transform; }
        const Transform& GetTransform() const { return m_Transform; }

        const std::string& Tag() const { return m_Tag; }
        void SetTag(std::string tag) { m_Tag = std::move(tag); }
        bool CompareTag(const std::string& tag) const { return m_Tag == tag; }
        // Layers are 0 to 31.
        int32_t Layer() const { return m_Layer; }
        void SetLayer(int32_t layer);

        bool ActiveSelf() const { return m_ActiveSelf; }
        bool ActiveInHierarchy() const;
        void SetActive(bool active);

        // Hierarchy. Re-parenting keeps the world position and rotation.
        GameObject* Parent() const { return m_Parent; }
        void SetParent(GameObject* parent, bool worldPositionStays = true);
        size_t ChildCount() const { return m_Children.size(); }
        // Null past the last child.
        GameObject* GetChild(size_t index) const { return index < m_Children.size() ? m_Children[index] : nullptr; }
        GameObject* FindChild(const std::string& name) const;
        // "Parent/Child" path from the root.
        std::string Path() const;

        // A destroyed object takes no new component (InvalidOperation).
        template <class T, class... TArgs>
        T& AddComponent(TArgs&&... args)
        {
            auto component = std::make_shared<T>(std::forward<TArgs>(args)...);
            T& ref = *component;
            Attach(std::move(component));
            return ref;
        }
        // Adds a component built elsewhere (by a type registry, say).
        Component& AddComponent(std::shared_ptr<Component> component) { return Attach(std::move(component)); }

        // The first T on this object, in component order, or null.
        template <class T>
        T* GetComponent() const
        {
            for (const auto& component : m_Components)
                if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive()) return match;
            return nullptr;
        }

        // Every T on this object, in component order.
        template <class T>
        void GetComponents(std::vector<T*>& out) const
        {
            out.clear();
            for (const auto& component : m_Components)
                if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive()) out.push_back(match);
        }

        // The nearest T on this object or its ancestors.
        template <class T>
        T* GetComponentInParent() const
        {
            for (const GameObject* node = this; node; node = node->m_Parent)
                if (T* match = node->GetComponent<T>()) return match;
            return nullptr;
        }

        // Every T on this object and its descendants: object first, depth first, active objects only,
        // disabled components included.
        template <class T>
        void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
        {
            out.clear();
            CollectInChildren(out, includeInactive);
        }

        template <class T>
        T* GetComponentInChildren(bool includeInactive = false) const
        {
            if (!includeInactive && !ActiveInHierarchy()) return nullptr;
            if (T* match = GetComponent<T>()) return match;
            for (const GameObject* child : m_Children)
                if (T* match = child->GetComponentInChildren<T>(includeInactive)) return match;
            return nullptr;
        }

        const std::vector<std::shared_ptr<Component>>& Components() const { return m_Components; }

        // Routines started by components of this object; they end when it is deactivated or destroyed.
        void AddRoutine(Task routine);
        void StopAllRoutines();

    private:
        friend class Scene;
        friend class Component;

        Component& Attach(std::shared_ptr<Component> component);

        template <class T>
        void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
        {
            if (!includeInactive && !ActiveInHierarchy()) return;
            for (const auto& component : m_Components)
                if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsAlive()) out.push_back(match);
            for (const GameObject* child : m_Children) child->CollectInChildren(out, includeInactive);
        }

        // Brings every component below this object in line with its effective activity.
        void RefreshActivity();
        // Recomputes the effective activity of this object and everything below it; puts them all
        // in `subtree`.
        void UpdateActivity(std::vector<GameObject*>& subtree);
        void CollectSubtree(std::vector<GameObject*>& out);

        Scene* m_Scene;
        std::string m_Name;
        std::string m_Tag = "Untagged";
        int32_t m_Layer = 0;
        bool m_ActiveSelf = true;
        // Own flag and every ancestor's, kept up to date on activation and re-parenting so reading it is cheap.
        bool m_ActiveInHierarchy = true;
        GameObject* m_Parent = nullptr;
        std::vector<GameObject*> m_Children;
        std::vector<std::shared_ptr<Component>> m_Components;
        std::vector<Task> m_Routines;
        Transform m_Transform;
    };
}
