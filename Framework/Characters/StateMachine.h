#pragma once

namespace Veltrane::Runtime::Characters
{
    class TStateMachine;

    // A state of a TStateMachine. The hooks do nothing here; states override what they need and call
    // the base hook first.
    class TState
    {
    public:
        TState() = default;
        TState(const TState&) = delete;
        TState& operator=(const TState&) = delete;
        virtual ~TState() = default;

        virtual void WhenEnter(TStateMachine& stateMachine);
        virtual void WhenExit(TStateMachine& stateMachine);
        virtual void WhenUpdate(TStateMachine& stateMachine);
    };

    // Holds one current state, or none, and changes it. The machine does not own its states.
    //
    // Change always exits the current state and enters the new one, also when both are the same
    // state, so re-entering restarts it. The new state is current before its enter runs, so a change
    // made inside an enter is an ordinary change of the state current at that moment: Change(A) whose
    // enter changes to B runs exit(previous), enter(A) up to its change, exit(A), enter(B), and then
    // the rest of A's enter, with B current. Each change completes before its caller goes on.
    //
    // While a state exits, no state is current, so no state is ever exited twice. A change made inside
    // an exit enters its state at once; the change that caused the exit then exits that state too
    // before entering its own, so the outer change has the last word and every state entered is
    // exited before the next one enters.
    class TStateMachine
    {
    public:
        TStateMachine() = default;
        TStateMachine(const TStateMachine&) = delete;
        TStateMachine& operator=(const TStateMachine&) = delete;
        virtual ~TStateMachine() = default;

        TState* Current() const { return m_Current; }
        bool IsCurrent(const TState* state) const { return m_Current == state; }

        // A null state leaves the machine with none, after exiting the current one.
        void Change(TState* state);
        // The current state's update; nothing without one.
        void Update();

    private:
        TState* m_Current = nullptr;
    };
}
