/*
 * Remembers a state machine's current node as an id that starts out default-constructed, is
 * overwritten whenever another node becomes current, and goes back to that default on a restart,
 * so the previous run's node is not carried over.
 */
#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"

#include "Engine/Core/IdString.h"

#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // Which node of a state machine is current, kept under the machine's enter node.
    class ValueStateMachineEnter : public IValue
    {
    public:
        ValueStateMachineEnter() = default;
        explicit ValueStateMachineEnter(Engine::IdString currentNodeId) : m_CurrentNodeId(std::move(currentNodeId)) {}

        const Engine::IdString& CurrentNodeId() const noexcept { return m_CurrentNodeId; }
        void SetCurrentNodeId(const Engine::IdString& nodeId) { m_CurrentNodeId = nodeId; }

        void Restart() override { m_CurrentNodeId = Engine::IdString(); }

    private:
        Engine::IdString m_CurrentNodeId;
    };
}
