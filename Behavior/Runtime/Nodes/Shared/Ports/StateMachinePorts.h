/*
 * Defines the ports that carry state machine transitions, in two pairs. The Multiple pair has a
 * fixed side, in on the left and out on the right, while the Single pair keeps its side in a field
 * that SetPosition changes and Serialize stores. Each input accepts the outputs of both pairs, so
 * a transition can run straight from node to node or pass through elbows.
 */
#pragma once

#include "Behavior/Runtime/Nodes/Shared/Ports/TPort.h"

#include <typeindex>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // Transitions into an exit, state, subgraph state or junction node.
    class InputPortStateMachineMultiple : public TInputPort
    {
    public:
        static const std::vector<std::type_index> ACCEPT_TYPES;

        PortAllowance Allowance() const override { return PortAllowance::Multiple; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return PortPosition::Left; }
        const std::vector<std::type_index>& AcceptTypes() const override { return ACCEPT_TYPES; }
    };

    // Transitions out of an enter, state, subgraph state or junction node, tried in stored order.
    class OutputPortStateMachineMultiple : public TOutputPort
    {
    public:
        PortAllowance Allowance() const override { return PortAllowance::Multiple; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return PortPosition::Right; }
    };

    // An elbow's way in; the elbow turns it to face its wire.
    class InputPortStateMachineSingle : public TInputPort
    {
    public:
        static const std::vector<std::type_index> ACCEPT_TYPES;

        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return m_Position; }
        // Replaces the base version, which ignores the call; Position answers the new side from
        // then on.
        void SetPosition(PortPosition position) override { m_Position = position; }
        const std::vector<std::type_index>& AcceptTypes() const override { return ACCEPT_TYPES; }

        // Overridden for m_Position alone; a side that was set would otherwise be lost on saving.
        void Serialize(Engine::Archive& ar) override;

    private:
        PortPosition m_Position = PortPosition::Right;
    };

    // An elbow's way out.
    class OutputPortStateMachineSingle : public TOutputPort
    {
    public:
        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return m_Position; }
        void SetPosition(PortPosition position) override { m_Position = position; }

        void Serialize(Engine::Archive& ar) override;

    private:
        // A new input and a new output both start on the right, so they share a side until
        // SetPosition or a load changes one.
        PortPosition m_Position = PortPosition::Right;
    };
}
