/*
 * Times a hit reaction that the combat component plays. Entering makes the character busy and asks
 * for the reaction; the timing that comes back sets how long the state lasts, when it may be
 * cancelled and how gravity acts. Leaving frees the character, removes the gravity influence and
 * stops the gestures, whether the time ran out or the state was cancelled.
 */
#include "Melee/Runtime/Classes/Stance/AttackReaction.h"

#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"

#include "Framework/Characters/Character.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    void AttackReaction::WhenEnter(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenEnter(stateMachine);
        m_StartTime = CurrentTime();
        m_Args = Attacks().MeleeStance().Args();

        Characters::Character& character = GetCharacter();
        character.Busy().MakeAllBusy();

        Characters::ReactionTiming timing =
            character.Combat().PlayReaction(Attacks().ReactionInput(), m_Args, Attacks().ReactionAsset());
        // The code below reads the reaction, so an entry that got none has to return here.
        if (!timing.Reaction)
        {
            Attacks().ToNone();
            return;
        }

        m_CancelTime = timing.CancelTime;
        // A speed that is not above 0 would give an endless (or not a number) length: the state then
        // lasts no time at all.
        const float played = timing.Speed > 0.0f ? timing.Length / timing.Speed : 0.0f;
        // A length of 1.2 at speed 1.5 plays for 0.8; with a transition out of 0.2 the state lasts
        // 0.6. A fade longer than the gesture gives 0, not a negative time.
        m_CurrentDuration = std::max(played - timing.Reaction->TransitionOut(), 0.0f);
        // Moved only after its transition out was read above, since timing.Reaction is null from
        // here on.
        m_CurrentReaction = std::move(timing.Reaction);
        character.Motion().SetGravityInfluence(GRAVITY_INFLUENCE_KEY, timing.Gravity);
    }

    void AttackReaction::WhenExit(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenExit(stateMachine);
        Characters::Character& character = GetCharacter();
        character.Busy().MakeAllAvailable();
        character.Motion().RemoveGravityInfluence(GRAVITY_INFLUENCE_KEY);
        if (m_CurrentReaction) character.Gestures().StopAll(0.0f, m_CurrentReaction->TransitionOut());
    }

    void AttackReaction::WhenUpdate(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenUpdate(stateMachine);
        if (CurrentTime() - m_StartTime > m_CurrentDuration) Attacks().ToNone();
    }

    bool AttackReaction::TryToCancel()
    {
        // Counted from the entry: with a start at 5 and a cancel time of 0.4, the state refuses
        // until 5.4.
        if (CurrentTime() < m_StartTime + m_CancelTime) return false;
        Attacks().ToNone();
        return true;
    }

    void AttackReaction::ForceCancel() { Attacks().ToNone(); }
}
