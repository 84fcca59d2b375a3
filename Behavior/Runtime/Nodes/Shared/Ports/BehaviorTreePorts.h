#pragma once

#include "Behavior/Runtime/Nodes/Shared/Ports/TPort.h"

#include <typeindex>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    // The one parent wire of a composite, decorator, task or subgraph node.
    class InputPortBehaviorTreeDefault : public TInputPort
    {
    public:
        static const std::vector<std::type_index> ACCEPT_TYPES;

        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Linear; }
        PortPosition Position() const override { return PortPosition::Top; }
        const std::vector<std::type_index>& AcceptTypes() const override { return ACCEPT_TYPES; }
    };

    // The children of a composite node, in wire order.
    class OutputPortBehaviorTreeComposite : public TOutputPort
    {
    public:
        PortAllowance Allowance() const override { return PortAllowance::Multiple; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Linear; }
        PortPosition Position() const override { return PortPosition::Bottom; }
    };

    // The one child of an entry or decorator node.
    class OutputPortBehaviorTreeDefault : public TOutputPort
    {
    public:
        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Linear; }
        PortPosition Position() const override { return PortPosition::Bottom; }
    };
}
