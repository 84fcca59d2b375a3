/*
 * Defines the ports that tie an action plan task to its conditions, one input and one output class
 * for each of the two sides. TInputPort::CanConnectFrom looks up the class of the output in the
 * input's accept list, so the separate classes are what keep a pre-condition wire out of a
 * post-conditions node.
 */
#pragma once

#include "Behavior/Runtime/Nodes/Shared/Ports/TPort.h"

#include <typeindex>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    // A task's pre-conditions leave from its left side into a pre-conditions node's right side, and its
    // post-conditions leave from its right side into a post-conditions node's left side.
    class InputPortActionPlanPreConditions : public TInputPort
    {
    public:
        // The list names an output class declared further down, so it is defined in
        // PortClasses.cpp, where both classes are complete.
        static const std::vector<std::type_index> ACCEPT_TYPES;

        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return PortPosition::Right; }
        const std::vector<std::type_index>& AcceptTypes() const override { return ACCEPT_TYPES; }
    };

    class InputPortActionPlanPostConditions : public TInputPort
    {
    public:
        static const std::vector<std::type_index> ACCEPT_TYPES;

        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return PortPosition::Left; }
        const std::vector<std::type_index>& AcceptTypes() const override { return ACCEPT_TYPES; }
    };

    // Has no accept list of its own: the check runs from the input port, which looks for this
    // class in its list.
    class OutputPortActionPlanPreConditions : public TOutputPort
    {
    public:
        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return PortPosition::Left; }
    };

    class OutputPortActionPlanPostConditions : public TOutputPort
    {
    public:
        PortAllowance Allowance() const override { return PortAllowance::Single; }
        Behavior::WireShape WireShape() const override { return Behavior::WireShape::Bezier; }
        PortPosition Position() const override { return PortPosition::Right; }
    };
}
