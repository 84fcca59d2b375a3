#pragma once

#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/InstructionList.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include "Engine/Physics/Listeners.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // Runs its instructions when its event says so, with its own object as self and the object
    // that caused the run as target. One run at a time: a run asked for while one is still going
    // (from inside its own instructions included) is ignored.
    //
    // Stored fields: m_TriggerEvent (a polymorphic event, or null for a trigger only run by hand or
    // by code) and m_Instructions (an instruction list).
    class Trigger : public Engine::Component,
                    public Engine::ITriggerListener,
                    public Engine::ICollisionListener,
                    public Engine::ITriggerListener2D,
                    public Engine::ICollisionListener2D
    {
    public:
        Trigger() = default;
        explicit Trigger(std::unique_ptr<Event> event, InstructionList instructions = {})
            : m_TriggerEvent(std::move(event)), m_Instructions(std::move(instructions))
        {
        }
        ~Trigger() override;

        int32_t ExecutionOrder() const override { return 1; }

        // Runs the instructions with self = this trigger's object and the given target. Ignored,
        // answering the shared completed task, while a run is going; the guard is up before the
        // first instruction starts, so a run asked for from inside the run is ignored too. A run
        // that faults is logged as an error (nobody else may be watching it).
        Engine::Task Run(Engine::GameObject* target);
        bool IsRunning() const;

        Event* GetEvent() const { return m_TriggerEvent.get(); }
        InstructionList& Instructions() { return m_Instructions; }
        const InstructionList& Instructions() const { return m_Instructions; }

        // Hands the command to this trigger's event.
        void ReceiveCommand(const TriggerCommand& command);
        // Delivers the command to every trigger on the object, in component order (the triggers
        // there when it is sent). Nothing for a null object.
        static void SendCommand(Engine::GameObject* object, const TriggerCommand& command);

        // Adds a rigid body to the object when it has none, so that its colliders raise trigger
        // and contact callbacks against colliders without one.
        void RequireRigidbody();

        // The physics step's callbacks, handed to the event.
        void OnTriggerEnter(Engine::Collider& other) override;
        void OnCollisionEnter(const Engine::Collision& collision) override;
        void OnTriggerEnter2D(Engine::Collider2D& other) override;
        void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Awake() override;
        void OnEnable() override;
        void Start() override;
        void OnDisable() override;
        void OnDestroy() override;

    private:
        std::unique_ptr<Event> m_TriggerEvent;
        InstructionList m_Instructions;
        Engine::Task m_Run;
        // Up from the moment a run is asked for until its first wait (or its end).
        bool m_IsStarting = false;
    };
}
