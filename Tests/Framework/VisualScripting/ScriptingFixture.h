/*
 * Supplies the nodes and the fixture with which the scripting tests watch instructions, conditions
 * and events at work. The nodes write lines to one shared journal, or call back into the test, and
 * a test then compares the journal with the order it expects. ScriptingTest empties that journal
 * around each test and owns the scene whose steps move waiting tasks on. RegisterTestNodes must
 * have run before test nodes are read from JSON, which SetUp sees to.
 */
#pragma once

#include "Framework/VisualScripting/Condition.h"
#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include "Framework/Common/Args.h"
#include "Framework/Common/ICancellable.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::VisualScripting::Testing
{
    // 1/64 is 0.015625, a power of two that a float holds exactly, so a modest number of added
    // frames gathers no rounding error.
    inline constexpr float FRAME = 1.0f / 64.0f;

    // What the test nodes did, in order. Cleared by ScriptingTest.
    inline std::vector<std::string>& Journal()
    {
        // A static local of an inline function is one object for the whole program, so nodes and
        // tests compiled separately write to and read the same vector.
        static std::vector<std::string> journal;
        return journal;
    }

    // A null object reads "none", so a missing self or target still shows in the journal.
    inline std::string NameOf(const Engine::GameObject* object) { return object ? object->Name() : "none"; }

    // A cancellation flag a test sets by hand.
    class Flag : public Common::ICancellable
    {
    public:
        bool IsCancelled() const override { return Cancelled; }
        bool Cancelled = false;
    };

    // Answers m_Answer and notes "<m_Label>" each time it runs.
    class ConditionAnswer : public Condition
    {
    public:
        // Leaves an empty label and a true answer, which Serialize can then replace.
        ConditionAnswer() = default;
        ConditionAnswer(std::string label, bool answer) : m_Answer(answer), m_Label(std::move(label)) {}

        void Serialize(Engine::Archive& ar) override
        {
            Condition::Serialize(ar);
            ar("m_Label", m_Label);
            ar("m_Answer", m_Answer);
        }

        bool m_Answer = true;

    protected:
        bool Run(const Common::Args&) const override
        {
            // Noted whatever the answer is, so the journal tells a condition that ran and said no
            // from one that was never asked.
            Journal().push_back(m_Label);
            return m_Answer;
        }

    private:
        std::string m_Label;
    };

    // Notes "<m_Label>" (with self and target when asked) and completes at once.
    class InstructionNote : public Instruction
    {
    public:
        InstructionNote() = default;
        explicit InstructionNote(std::string label, bool withArgs = false) : m_Label(std::move(label)), m_WithArgs(withArgs) {}

        Engine::Task Run(Common::Args args) override
        {
            // With label "open", self Door and no target this writes "open(Door,none)"; without
            // arguments it writes just "open".
            if (m_WithArgs)
                Journal().push_back(m_Label + "(" + NameOf(args.Self()) + "," + NameOf(args.Target()) + ")");
            else
                Journal().push_back(m_Label);
            return Completed();
        }

        void Serialize(Engine::Archive& ar) override
        {
            Instruction::Serialize(ar);
            // Only the label is read or written. A note loaded from JSON therefore keeps
            // m_WithArgs false and writes its bare label.
            ar("m_Label", m_Label);
        }

    private:
        std::string m_Label;
        bool m_WithArgs = false;
    };

    // Waits the given number of scheduler pumps, noting "<label>:begin" and "<label>:end".
    class InstructionWaitFrames : public Instruction
    {
    public:
        InstructionWaitFrames() = default;
        InstructionWaitFrames(std::string label, int frames) : m_Label(std::move(label)), m_Frames(frames) {}

        Engine::Task Run(Common::Args args) override { return Wait(args, m_Label, m_Frames); }

    private:
        // Static, with its parameters by value: the coroutine frame holds its own label and count,
        // so a wait under way does not reach back into the instruction.
        static Engine::Task Wait(Common::Args, std::string label, int frames)
        {
            Journal().push_back(label + ":begin");
            // Each turn gives way to one pump. With 0 frames the loop is skipped and the end note
            // follows the begin note without a wait.
            for (int i = 0; i < frames; ++i) co_await Engine::Yield();
            Journal().push_back(label + ":end");
        }

        std::string m_Label;
        int m_Frames = 1;
    };

    // Fails with "<message>", at once or after waiting one frame.
    class InstructionFail : public Instruction
    {
    public:
        InstructionFail() = default;
        InstructionFail(std::string message, bool afterFrame) : m_Message(std::move(message)), m_AfterFrame(afterFrame) {}

        Engine::Task Run(Common::Args) override { return Fail(m_Message, m_AfterFrame); }

    private:
        // The co_await makes this a coroutine even when afterFrame is false, so the exception ends
        // up in the returned task as a fault and does not leave Run directly.
        static Engine::Task Fail(std::string message, bool afterFrame)
        {
            if (afterFrame) co_await Engine::Yield();
            throw std::runtime_error(message);
        }

        std::string m_Message;
        bool m_AfterFrame = false;
    };

    // Calls a test's function with the context and completes at once.
    class InstructionCall : public Instruction
    {
    public:
        explicit InstructionCall(std::function<void(const Common::Args&)> call) : m_Call(std::move(call)) {}

        Engine::Task Run(Common::Args args) override
        {
            // Runs inside the call to Run, while the list is still at this instruction, which lets
            // a test try to start the same trigger again from within. An exception thrown here
            // leaves Run itself, as this is no coroutine.
            m_Call(args);
            return Completed();
        }

    private:
        std::function<void(const Common::Args&)> m_Call;
    };

    // Runs the test's function and awaits the task it answers.
    class InstructionAwait : public Instruction
    {
    public:
        explicit InstructionAwait(std::function<Engine::Task(const Common::Args&)> start) : m_Start(std::move(start)) {}

        // The test's function is called right away; only the task it answers is waited for.
        Engine::Task Run(Common::Args args) override { return Await(m_Start(args)); }

    private:
        // Takes the task by value, so the coroutine frame owns it for as long as it waits.
        static Engine::Task Await(Engine::Task task) { co_await task; }

        std::function<Engine::Task(const Common::Args&)> m_Start;
    };

    // Runs its trigger when a command of its name arrives, with the command's target; notes each
    // hook as "<label>.<hook>".
    class EventOnCommand : public Event
    {
    public:
        EventOnCommand() = default;
        EventOnCommand(std::string label, std::string command) : m_Label(std::move(label)), m_Command(std::move(command)) {}

        void OnAwake(Trigger& trigger) override
        {
            // In each hook the base goes first, so the note is written once the base has done its
            // part.
            Event::OnAwake(trigger);
            Note("awake");
        }
        void OnEnable(Trigger& trigger) override
        {
            Event::OnEnable(trigger);
            Note("enable");
        }
        void OnStart(Trigger& trigger) override
        {
            Event::OnStart(trigger);
            Note("start");
        }
        void OnDisable(Trigger& trigger) override
        {
            Event::OnDisable(trigger);
            Note("disable");
        }
        void OnDestroy(Trigger& trigger) override
        {
            Event::OnDestroy(trigger);
            Note("destroy");
        }

        void OnReceiveCommand(Trigger& trigger, const TriggerCommand& command) override
        {
            Event::OnReceiveCommand(trigger, command);
            // Written before the name is compared, so a command that the event turns down still
            // leaves a line.
            Journal().push_back(m_Label + ".command:" + command.Name.String());
            // Without a target the trigger runs with null. The task is not kept, so the command
            // does not wait for the run to end.
            if (command.Name == m_Command) trigger.Run(command.Target.Get());
        }

        void Serialize(Engine::Archive& ar) override
        {
            ar("m_Label", m_Label);
            ar("m_Command", m_Command);
        }

    private:
        // Joins label and hook with a dot, as in "lever.awake".
        void Note(const char* hook) { Journal().push_back(m_Label + "." + hook); }

        std::string m_Label;
        Engine::PropertyName m_Command;
    };

    // Notes every physics callback as "<label>.<hook>:<other object>"; may ask for a collider.
    class EventContacts : public Event
    {
    public:
        EventContacts(std::string label, bool requiresCollider) : m_Label(std::move(label)), m_RequiresCollider(requiresCollider) {}

        // Fixed by the constructor, so a test can compare a trigger that needs a collider with one
        // that does not.
        bool RequiresCollider() const override { return m_RequiresCollider; }

        void OnCollisionEnter3D(Trigger& trigger, const Engine::Collision& collision) override
        {
            Event::OnCollisionEnter3D(trigger, collision);
            // Names the other object of the contact, not the one that holds the trigger. The
            // dimension in the hook name shows which of the four callbacks arrived.
            Journal().push_back(m_Label + ".collision3D:" + NameOf(collision.GameObject));
        }
        void OnCollisionEnter2D(Trigger& trigger, const Engine::Collision2D& collision) override
        {
            Event::OnCollisionEnter2D(trigger, collision);
            Journal().push_back(m_Label + ".collision2D:" + NameOf(collision.GameObject));
        }
        void OnTriggerEnter3D(Trigger& trigger, Engine::Collider& collider) override
        {
            Event::OnTriggerEnter3D(trigger, collider);
            Journal().push_back(m_Label + ".enter3D:" + NameOf(&collider.GetGameObject()));
        }
        void OnTriggerEnter2D(Trigger& trigger, Engine::Collider2D& collider) override
        {
            Event::OnTriggerEnter2D(trigger, collider);
            Journal().push_back(m_Label + ".enter2D:" + NameOf(&collider.GetGameObject()));
        }

    private:
        std::string m_Label;
        bool m_RequiresCollider;
    };

    // The journal lines that contain `part`.
    inline std::vector<std::string> JournalLines(const std::string& part)
    {
        std::vector<std::string> lines;
        // Copies matching lines in journal order. The search is for a substring anywhere: "(Door,"
        // finds "open(Door,none)" but not "open:begin", and an empty part finds every line.
        for (const std::string& line : Journal())
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }

    // Builds the list by pushing, because an initializer list would have to copy its elements and
    // unique_ptr cannot be copied. The comma fold pushes from left to right, so the order of the
    // arguments is the order of the list.
    template <class... T>
    std::vector<std::unique_ptr<Instruction>> Items(std::unique_ptr<T>... items)
    {
        std::vector<std::unique_ptr<Instruction>> list;
        (list.push_back(std::move(items)), ...);
        return list;
    }

    // Registers the test nodes once, so that lists of them can be read from JSON.
    void RegisterTestNodes();

    // Base of the scripting tests. GoogleTest makes a new fixture object for each test, so the
    // scene starts empty each time, while the journal is static and has to be cleared by hand.
    class ScriptingTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Needed besides the clearing in TearDown: the scene is a member and is destroyed
            // after TearDown, so notes written while it goes down would otherwise reach the next
            // test.
            Journal().clear();
            RegisterTestNodes();
        }
        void TearDown() override { Journal().clear(); }

        void Step(int frames = 1)
        {
            // Zero frames do nothing, so a test can pass the wait of a list that completes at
            // once.
            for (int i = 0; i < frames; ++i) m_Scene.Step(FRAME);
        }

        Engine::Scene m_Scene;
    };
}
