#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Engine/Core/IdString.h"

#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // Kept under a utility board's root: the node the board chose last.
    class ValueUtilityBoardRoot : public IValue
    {
    public:
        const Engine::IdString& RunningNodeId() const noexcept { return m_RunningNodeId; }
        void SetRunningNodeId(Engine::IdString id) { m_RunningNodeId = std::move(id); }
        void Restart() override { m_RunningNodeId = Engine::IdString(); }

    private:
        Engine::IdString m_RunningNodeId;
    };
}
