/*
 * Switches states by emptying the current slot before each exit hook and filling it before the
 * enter hook, looping until no exit has left another state behind.
 */
#include "Framework/Characters/StateMachine.h"

namespace Veltrane::Runtime::Characters
{
    void TState::WhenEnter(TStateMachine&) {}
    void TState::WhenExit(TStateMachine&) {}
    void TState::WhenUpdate(TStateMachine&) {}

    void TStateMachine::Change(TState* state)
    {
        while (TState* previous = m_Current)
        {
            m_Current = nullptr;
            previous->WhenExit(*this);
        }
        m_Current = state;
        if (state) state->WhenEnter(*this);
    }

    void TStateMachine::Update()
    {
        if (m_Current) m_Current->WhenUpdate(*this);
    }
}
