#pragma once

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Combat/CombatRecords.h"
#include "Framework/Common/Args.h"

#include "Engine/Serialization/Asset.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;

    // A hit reaction: what a character plays when a blow reaches it.
    class IReaction
    {
    public:
        virtual ~IReaction() = default;

        // Whether it has something to play for this blow on this character.
        virtual bool CanRun(const Character& character, const Common::Args& args,
                            const HitReactionInput& input) const = 0;
        // Plays it on the character and answers its timing. The caller fills in Reaction.
        virtual ReactionTiming Run(Character& character, const Common::Args& args, const HitReactionInput& input) = 0;
        // The fade-out of its gesture; reaction states end this much before the clip does.
        virtual float TransitionOut() const = 0;
    };

    // The framework's hit reaction asset: one clip played as a gesture over everything else (stopping
    // earlier gestures), with root motion. Other modules derive their reaction kinds from it.
    //
    // Stored fields: m_Animation (clip or none), m_Mask (avatar mask or none), m_Speed (1),
    // m_TransitionIn (0.1 s), m_TransitionOut (0.25 s), m_CancelTime (0.5 s after the start),
    // m_Gravity (1: the gravity influence while reacting).
    //
    // It can run when it has a clip. Run cross-fades the clip for its length at m_Speed and answers
    // (clip length, m_Speed, m_CancelTime, m_Gravity).
    class TReaction : public Engine::Asset, public IReaction
    {
    public:
        bool CanRun(const Character& character, const Common::Args& args, const HitReactionInput& input) const override;
        ReactionTiming Run(Character& character, const Common::Args& args, const HitReactionInput& input) override;
        float TransitionOut() const override { return m_TransitionOut; }

        const std::shared_ptr<AnimationClip>& Animation() const { return m_Animation; }
        const std::shared_ptr<AvatarMask>& Mask() const { return m_Mask; }
        float Speed() const { return m_Speed; }
        float TransitionIn() const { return m_TransitionIn; }
        float CancelTime() const { return m_CancelTime; }
        float Gravity() const { return m_Gravity; }

        void SetAnimation(std::shared_ptr<AnimationClip> clip) { m_Animation = std::move(clip); }
        void SetMask(std::shared_ptr<AvatarMask> mask) { m_Mask = std::move(mask); }
        void SetSpeed(float speed) { m_Speed = speed; }
        void SetTransitions(float in, float out)
        {
            m_TransitionIn = in;
            m_TransitionOut = out;
        }
        void SetCancelTime(float seconds) { m_CancelTime = seconds; }
        void SetGravity(float gravity) { m_Gravity = gravity; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        TReaction() = default;

    private:
        std::shared_ptr<AnimationClip> m_Animation;
        std::shared_ptr<AvatarMask> m_Mask;
        float m_Speed = 1.0f;
        float m_TransitionIn = 0.1f;
        float m_TransitionOut = 0.25f;
        float m_CancelTime = 0.5f;
        float m_Gravity = 1.0f;
    };

    // The plain framework reaction, stored as "Reaction".
    class Reaction : public TReaction
    {
    public:
        Reaction() = default;
    };
}
