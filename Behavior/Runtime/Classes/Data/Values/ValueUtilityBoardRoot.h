#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Engine/Core/IdString.h"


namespace Veltrane::Runtime::Behavior
{
    // Kept under a utility board's root: the node the board chose last.
    class ValueUtilityBoardRoot : public IValue
    {
    public:
        const Engine::IdString& RunningNodeId() const noexcept { return m_RunningNodeId; }
        // Copied into the text already held, whose storage a board choosing anew after each restart reuses.
        void SetRunningNodeId(const Engine::IdString& id) { m_RunningNodeId = id; }
        void ClearRunningNodeId() { SetRunningNodeId(Engine::IdString()); }
        void Restart() override { ClearRunningNodeId(); }

    private:
        Engine::IdString m_RunningNodeId;
    };
}
