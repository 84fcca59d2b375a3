#include "Melee/Runtime/Classes/Sequence/RunMeleeSequence.h"

#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // What one pooled run plays on its runner; kept in a named object rather than a capturing
        // lambda so the coroutine frame owns plain values.
        struct PlayMeleeSequence
        {
            Engine::TimeMode Time;
            AttackSpeed Speed;
            AttackDuration Duration;
            std::shared_ptr<Characters::AnimationClip> Animation;
            std::shared_ptr<Common::ICancellable> Token;
            Common::Args Context;

            Engine::Task operator()(RunnerMeleeSequence& runner) const
            {
                return runner.Value().Run(Time, Speed, Duration, Animation, Token, Context);
            }
        };
    }

    Engine::Task RunMeleeSequence::Run(VisualScripting::RunnerName name, Engine::TimeMode time, AttackSpeed speed,
                                       AttackDuration duration, std::shared_ptr<Characters::AnimationClip> animation,
                                       std::shared_ptr<Common::ICancellable> token, Common::Args args)
    {
        VisualScripting::RunnerConfig config = VisualScripting::RunnerConfig::Named(std::move(name), token);
        PlayMeleeSequence play{time, speed, duration, std::move(animation), config.Cancellation, std::move(args)};
        // The pool restores the runner however the run ends, a fault included: a runner left busy
        // would never be handed out again.
        return RunPooled(std::move(config), PREWARM_COUNTER, std::move(play));
    }

    void RunMeleeSequence::Serialize(Engine::Archive& ar) { ar("m_Sequence", *m_Sequence); }
}
