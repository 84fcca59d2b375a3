#pragma once

#include "Framework/VisualScripting/Instruction.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Tasks/Task.h"

#include <string>

namespace Engine
{
    class Archive;
}

// Runs one Actions component picked at random among those on the group's object and its active
// descendants, waiting for it when m_WaitToFinish is set. An Actions component already running
// (the one running this instruction, say) ignores the request, so a group that picks itself ends
// there instead of recursing.
//
// Stored fields, after the instruction's: m_ActionsGroup (an object, default an instance holding no
// object) and m_WaitToFinish (default true).
class InstructionLogicRunRandomActions : public Veltrane::Runtime::VisualScripting::Instruction
{
public:
    InstructionLogicRunRandomActions();
    InstructionLogicRunRandomActions(Veltrane::Runtime::Common::PropertyGetGameObject actionsGroup, bool waitToFinish);

    Engine::Task Run(Veltrane::Runtime::Common::Args args) override;
    // "Run {0}'s random children actions {1}": the group and "and wait" when it waits.
    std::string Title() const override;
    void Serialize(Engine::Archive& ar) override;

private:
    Veltrane::Runtime::Common::PropertyGetGameObject m_ActionsGroup;
    bool m_WaitToFinish = true;
};
