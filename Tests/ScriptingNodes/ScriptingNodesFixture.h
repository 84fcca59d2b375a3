/*
 * Shared helpers for tests that run scripting instructions in a small scene. Instructions write to
 * one journal and setters write through a shared pointer, so a test can still read both after a
 * list has taken ownership of the parts. Step pumps the scene so that waiting instructions can go
 * on.
 */
#pragma once

#include "ScriptingNodes/RegisterScriptingNodes.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertySetters.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ScriptingNodesTesting
{
    namespace Runtime = Veltrane::Runtime;

    // A power of two, so summed frame times stay exact: 16 frames are exactly 0.25 s.
    inline constexpr float FRAME = 1.0f / 64.0f;

    // Notes "<label>(<target>)" in a shared journal and completes at once, or after `frames` pumps.
    class InstructionJournal : public Runtime::VisualScripting::Instruction
    {
    public:
        InstructionJournal(std::shared_ptr<std::vector<std::string>> journal, std::string label, int frames = 0)
            : m_Journal(std::move(journal)), m_Label(std::move(label)), m_Frames(frames)
        {
        }

        // Not a coroutine itself: the entry is written during the call, before any wait, so the
        // journal shows the order of starts, not of completions.
        Engine::Task Run(Runtime::Common::Args args) override
        {
            const Engine::GameObject* target = args.Target();
            m_Journal->push_back(m_Label + "(" + (target ? target->Name() : "none") + ")");
            return m_Frames > 0 ? Wait(m_Frames) : Completed();
        }

    private:
        // Static and given the count by value, so the suspended coroutine does not use the
        // instruction object.
        static Engine::Task Wait(int frames)
        {
            for (int i = 0; i < frames; ++i) co_await Engine::Yield();
        }

        std::shared_ptr<std::vector<std::string>> m_Journal;
        std::string m_Label;
        int m_Frames;
    };

    // A setter kind that keeps what it is given, for the test to read.
    template <class TKind>
    class SetCapture : public TKind
    {
    public:
        using Result = typename TKind::Result;

        // The pointer must not be null, because Set writes through it without a check.
        explicit SetCapture(std::shared_ptr<Result> into) : m_Into(std::move(into)) {}
        void Set(const Result& value, const Runtime::Common::Args&) const override { *m_Into = value; }
        std::string String() const override { return "Captured"; }

    private:
        std::shared_ptr<Result> m_Into;
    };

    template <class... T>
    Runtime::VisualScripting::InstructionList List(std::unique_ptr<T>... items)
    {
        // The elements are move-only, so they are pushed one by one; the comma fold keeps the
        // argument order, and no arguments give an empty list.
        Runtime::VisualScripting::InstructionList::Items list;
        (list.push_back(std::move(items)), ...);
        return Runtime::VisualScripting::InstructionList(std::move(list));
    }

    class ScriptingNodesTest : public ::testing::Test
    {
    protected:
        void SetUp() override { Runtime::ScriptingNodes::RegisterScriptingNodes(); }

        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) m_Scene.Step(FRAME);
        }

        std::shared_ptr<std::vector<std::string>> m_Journal = std::make_shared<std::vector<std::string>>();
        Engine::Scene m_Scene;
    };
}
