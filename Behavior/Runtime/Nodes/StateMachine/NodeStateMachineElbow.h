#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/PortEnums.h"
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A bend in a transition's wire: passes the transition on, with no conditions of its own. It never
    // becomes current. Stored field after the node's: m_Direction, the side its output faces.
    class NodeStateMachineElbow : public TNodeStateMachine
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::STATE_MACHINE_ELBOW;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        // Turns the ports to face the given direction (ignored when it is shorter than 1e-5).
        void SetPortDirection(const Engine::Vector2& direction) override;
        void CopyFrom(const TNode* source) override;
        // An elbow already on the way of this transition closes a ring and answers no transition.
        bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) override;

        PortPosition Direction() const noexcept { return m_Direction; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeStateMachineElbow() = default;
        friend struct NodeFactory;

        // Never reached in a running machine.
        Status Update(Processor&, Graph&) override { return Status::Ready; }
        Behavior::Ports::InputList CreateInputs() const override;
        Behavior::Ports::OutputList CreateOutputs() const override;

    private:
        PortPosition m_Direction = PortPosition::Right;
    };
}
