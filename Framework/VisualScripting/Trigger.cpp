/*
 * Starts a list of instructions on behalf of an event object, one run at a time. Engine callbacks,
 * physics contacts and commands are passed to m_TriggerEvent together with this trigger, and do
 * nothing when there is no event; none of them starts a run here, so that choice stays with the
 * event. Run starts the list, keeps its task in m_Run and gives the same task to the fault logger,
 * while IsRunning combines that task with the starting flag.
 */
#include "Framework/VisualScripting/Trigger.h"

#include "Framework/VisualScripting/RunSupport.h"

#include "Framework/Common/Args.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Serialization/Archive.h"

#include <utility>
#include <vector>

namespace Veltrane::Runtime::VisualScripting
{
    Trigger::~Trigger() = default;

    Engine::Task Trigger::Run(Engine::GameObject* target)
    {
        if (IsRunning()) return Engine::Task::Completed();
        Engine::Task run;
        {
            // Until the list returns, m_Run still holds the previous, finished task, so the flag
            // alone tells IsRunning that a run has begun. The block ends the flag's scope once the
            // task is in hand; from then on the task answers. If starting throws, the destructor
            // still lowers the flag.
            Detail::StartingScope starting(m_IsStarting);
            Common::Args args(&GetGameObject(), target);
            run = m_Instructions.Run(std::move(args), RunnerConfig::Named(GetGameObject().Name()));
        }
        m_Run = run;
        Detail::LogFault(run, "Trigger '" + GetGameObject().Path() + "'");
        return run;
    }

    bool Trigger::IsRunning() const
    {
        return m_IsStarting || !m_Run.IsCompleted();
    }

    void Trigger::ReceiveCommand(const TriggerCommand& command)
    {
        if (m_TriggerEvent) m_TriggerEvent->OnReceiveCommand(*this, command);
    }

    void Trigger::SendCommand(Engine::GameObject* object, const TriggerCommand& command)
    {
        if (!object) return;
        // A snapshot by handle: a run may add, remove or destroy triggers on the way.
        std::vector<Trigger*> found;
        object->GetComponents(found);
        std::vector<Engine::Ref<Trigger>> triggers(found.begin(), found.end());
        // Each handle is resolved just before its delivery, since a trigger served earlier may
        // have destroyed this one.
        for (const Engine::Ref<Trigger>& handle : triggers)
            if (Trigger* trigger = handle.Get(); trigger && trigger->IsAlive()) trigger->ReceiveCommand(command);
    }

    void Trigger::RequireRigidbody()
    {
        Engine::GameObject& object = GetGameObject();
        if (!object.GetComponent<Engine::Rigidbody>()) object.AddComponent<Engine::Rigidbody>();
    }

    void Trigger::OnTriggerEnter(Engine::Collider& other)
    {
        if (m_TriggerEvent) m_TriggerEvent->OnTriggerEnter3D(*this, other);
    }

    void Trigger::OnCollisionEnter(const Engine::Collision& collision)
    {
        if (m_TriggerEvent) m_TriggerEvent->OnCollisionEnter3D(*this, collision);
    }

    void Trigger::OnTriggerEnter2D(Engine::Collider2D& other)
    {
        if (m_TriggerEvent) m_TriggerEvent->OnTriggerEnter2D(*this, other);
    }

    void Trigger::OnCollisionEnter2D(const Engine::Collision2D& collision)
    {
        if (m_TriggerEvent) m_TriggerEvent->OnCollisionEnter2D(*this, collision);
    }

    void Trigger::Serialize(Engine::Archive& ar)
    {
        ar("m_TriggerEvent", m_TriggerEvent);
        ar("m_Instructions", m_Instructions);
    }

    void Trigger::Awake()
    {
        if (!m_TriggerEvent) return;
        Engine::GameObject& object = GetGameObject();
        // The collider is added before OnAwake, so the event finds one there. An existing Collider
        // is kept; the box is only the fallback.
        if (m_TriggerEvent->RequiresCollider() && !object.GetComponent<Engine::Collider>())
            object.AddComponent<Engine::BoxCollider>();
        m_TriggerEvent->OnAwake(*this);
    }

    void Trigger::OnEnable()
    {
        if (m_TriggerEvent) m_TriggerEvent->OnEnable(*this);
    }

    void Trigger::Start()
    {
        if (m_TriggerEvent) m_TriggerEvent->OnStart(*this);
    }

    void Trigger::OnDisable()
    {
        if (m_TriggerEvent) m_TriggerEvent->OnDisable(*this);
    }

    void Trigger::OnDestroy()
    {
        if (m_TriggerEvent) m_TriggerEvent->OnDestroy(*this);
    }
}
