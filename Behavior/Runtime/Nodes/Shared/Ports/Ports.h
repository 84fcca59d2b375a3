#pragma once

#include "Behavior/Runtime/Nodes/Shared/Ports/Connection.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/TPort.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // The ports of one node: its inputs and its outputs, each stored with its concrete class.
    class Ports
    {
    public:
        using InputList = std::vector<std::unique_ptr<TInputPort>>;
        using OutputList = std::vector<std::unique_ptr<TOutputPort>>;

        Ports() = default;
        Ports(InputList inputs, OutputList outputs) : m_Inputs(std::move(inputs)), m_Outputs(std::move(outputs)) {}
        Ports(Ports&&) noexcept = default;
        Ports& operator=(Ports&&) noexcept = default;

        const InputList& Inputs() const noexcept { return m_Inputs; }
        const OutputList& Outputs() const noexcept { return m_Outputs; }

        // The first input (or output) whose identifier is `portId`, when it is a T; none otherwise.
        template <class T>
        T* GetInput(const Connection& portId) const
        {
            for (const auto& port : m_Inputs)
                if (port && port->Id() == portId) return dynamic_cast<T*>(port.get());
            return nullptr;
        }

        template <class T>
        T* GetOutput(const Connection& portId) const
        {
            for (const auto& port : m_Outputs)
                if (port && port->Id() == portId) return dynamic_cast<T*>(port.get());
            return nullptr;
        }

        void Serialize(Engine::Archive& ar);

    private:
        InputList m_Inputs;
        OutputList m_Outputs;
    };
}
