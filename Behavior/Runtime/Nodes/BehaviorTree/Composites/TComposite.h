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

    // How a composite node runs its children; held polymorphically by the node ("m_Composite").
    class TComposite
    {
    public:
        static constexpr const char* TITLE = "Composite";

        virtual ~TComposite() = default;

        // `node` is the composite node that holds this composite.
        virtual Status Run(TNode& node, Processor& processor, Graph& graph) const = 0;

        virtual void Serialize(Engine::Archive&) {}
    };
}
