#pragma once

#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <string>

namespace Engine
{
    class Archive;
    class GameObject;
    class Transform;

    // Behaviour attached to a game object. The scene calls the hooks in the order of its frame.
    class Component : public Object
    {
    public:
        Component() = default;
        ~Component() override = default;

        GameObject& GetGameObject() const { return *m_GameObject; }
        Transform& GetTransform() const;
        const std::string& Name() const override;
        Scene& GetScene() const;

        bool Enabled() const { return m_Enabled; }
        void SetEnabled(bool enabled);
        // Enabled, on an object active in the hierarchy, and not destroyed.
        bool IsActiveAndEnabled() const;
        // Moves whenever a component may have started or stopped being active and enabled (added,
        // enabled, disabled, its object activated, deactivated or moved, destroyed): while it stays
        // the same, every IsActiveAndEnabled answers as before (main thread only).
        static uint64_t ActivityStamp() { return s_ActivityStamp; }

        // Lower runs first; equal orders run in creation order. Read once, when the component is added.
        virtual int32_t ExecutionOrder() const { return 0; }

        // Stored fields, read when a scene file creates the component.
        virtual void Serialize(Archive&) {}

        // Runs the routine as part of this component's object: it ends when the object is
        // deactivated or destroyed. Answers the same task.
        Task StartRoutine(Task routine);

    protected:
        virtual void Awake() {}
        virtual void OnEnable() {}
        virtual void Start() {}
        virtual void OnDisable() {}
        virtual void OnDestroy() {}

    private:
        friend class GameObject;
        friend class Scene;

        inline static uint64_t s_ActivityStamp = 0;

        // The per-frame hooks. The base ones do nothing but note that the class left them alone, so the
        // scene's passes stop visiting this component for them; they are private so that no override
        // can call them and pass for a class without its own.
        virtual void Update() { m_SkipsUpdate = true; }
        virtual void LateUpdate() { m_SkipsLateUpdate = true; }

        GameObject* m_GameObject = nullptr;
        bool m_Enabled = true;
        bool m_Awoken = false;
        bool m_Started = false;
        // Whether OnEnable has been called without a matching OnDisable.
        bool m_EnabledCalled = false;
        // In the scene's pass lists: started, enabled, on an active object and not destroyed.
        bool m_Listed = false;
        bool m_SkipsUpdate = false;
        bool m_SkipsLateUpdate = false;
        int32_t m_Order = 0;
        uint64_t m_Sequence = 0;
    };
}
