#pragma once

#include "Behavior/Runtime/Classes/Data/Status.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class Graph;
    class Processor;
    class TNode;

    // How a decorator node treats its one child; held polymorphically by the node ("m_Decorator").
    class TDecorator
    {
    public:
        static constexpr const char* TITLE = "Decorator";

        virtual ~TDecorator() = default;

        // Whether the child is ticked now. `node` is the decorator node that holds this decorator.
        virtual bool Conditions(TNode& node, Processor& processor, Graph& graph) const = 0;
        // The decorator node's answer, given its child's (Ready when the child was not ticked).
        virtual Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const = 0;

        virtual void Serialize(Engine::Archive&) {}
    };
}
