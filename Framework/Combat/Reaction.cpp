/*
 * Decides whether a hit reaction can play, starts its clip as a cross-faded gesture and hands the
 * timing back to the caller, which uses it to pace the reaction.
 */
#include "Framework/Combat/Reaction.h"

#include "Framework/Characters/Character.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Characters
{
    bool TReaction::CanRun(const Character&, const Common::Args&, const HitReactionInput&) const
    {
        return m_Animation != nullptr;
    }

    ReactionTiming TReaction::Run(Character& character, const Common::Args&, const HitReactionInput&)
    {
        // The clip's length is not divided by speed: a 2 s clip at m_Speed 2 answers Length 2 and
        // Speed 2.
        const float length = m_Animation ? m_Animation->Length() : 0.0f;
        GestureSettings settings;
        settings.Duration = length;
        settings.Speed = m_Speed;
        settings.RootMotion = true;
        settings.TransitionIn = m_TransitionIn;
        settings.TransitionOut = m_TransitionOut;
        character.Gestures().CrossFade(m_Animation, m_Mask, BlendMode::Blend, settings, true);

        ReactionTiming timing;
        timing.Length = length;
        timing.Speed = m_Speed;
        timing.CancelTime = m_CancelTime;
        timing.Gravity = m_Gravity;
        return timing;
    }

    // The strings are the stored field names, independent of the C++ members, so renaming a member
    // must leave them as they are.
    void TReaction::Serialize(Engine::Archive& ar)
    {
        ar("m_Animation", m_Animation);
        ar("m_Mask", m_Mask);
        ar("m_Speed", m_Speed);
        ar("m_TransitionIn", m_TransitionIn);
        ar("m_TransitionOut", m_TransitionOut);
        ar("m_CancelTime", m_CancelTime);
        ar("m_Gravity", m_Gravity);
    }
}
