/*
 * Forwards a component's name, transform and scene to its owning object, and passes changes of its
 * enabled flag on to the scene. The forwarding getters need an attached component, as they don't
 * check the owner for null.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine
{
    Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }
    const std::string& Component::Name() const { return m_GameObject->Name(); }
    Scene& Component::GetScene() const { return m_GameObject->GetScene(); }

    void Component::SetEnabled(bool enabled)
    {
        if (m_Enabled == enabled) return;
        m_Enabled = enabled;
        // Before attachment only the flag changes.
        if (!m_GameObject) return;
        Scene& scene = m_GameObject->GetScene();
        // The pass lists are updated before Refresh, where hooks may run.
        scene.Relist(*this);
        scene.Refresh(*this);
    }

    bool Component::IsActiveAndEnabled() const
    {
        return m_Enabled && !m_Destroyed && m_GameObject && !m_GameObject->m_Destroyed && m_GameObject->ActiveInHierarchy();
    }

    Task Component::StartRoutine(Task routine)
    {
        // On an inactive or destroyed object AddRoutine cancels the routine, unless it has already
        // completed.
        if (m_GameObject) m_GameObject->AddRoutine(routine);
        return routine;
    }
}
