/*
 * Plays hit reactions through a character's combat component and checks which one is chosen and
 * what the choice leaves behind. PlayReaction takes the hit, the args and an optional given
 * reaction. It returns a timing that names the reaction that ran, and it starts that reaction's
 * clip as a gesture on the same character. The tests therefore look at both sides: the returned
 * timing and the gesture list. Weapons have to be equipped and a default set before the call,
 * because the choice falls back through them in that order.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include "Framework/Combat/Reaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        std::shared_ptr<Reaction> MakeReaction(const std::string& clip, float length)
        {
            auto reaction = std::make_shared<Reaction>();
            // An empty clip name leaves the reaction without an animation, which makes it one that
            // PlayReaction passes over.
            if (!clip.empty()) reaction->SetAnimation(std::make_shared<AnimationClip>(clip, length));
            return reaction;
        }

        class ReactionTest : public CharacterFixture
        {
        protected:
            void SetUp() override
            {
                hero = &MakeCharacter();
                // The first argument is the self of the args and the second the target, so the
                // hero is hit with "Attacker" as the other party.
                args = Common::Args(&hero->GetGameObject(), &scene.CreateGameObject("Attacker"));
            }

            Character* hero = nullptr;
            Common::Args args;
        };

        TEST_F(ReactionTest, TheGivenReactionComesFirstThenTheWeaponsThenTheCharactersDefault)
        {
            auto given = MakeReaction("Given", 1.0f);
            auto silent = MakeReaction("", 0.0f); // nothing to play: it cannot run
            auto first = MakeReaction("FirstWeapon", 1.0f);
            auto second = MakeReaction("SecondWeapon", 1.0f);
            auto fallback = MakeReaction("Default", 1.0f);

            struct Case
            {
                const char* name;
                std::shared_ptr<Reaction> given;
                std::vector<std::shared_ptr<Reaction>> weapons;
                std::shared_ptr<Reaction> fallback;
                std::shared_ptr<Reaction> played;
            };
            // Third row traced: nothing is given, weapon w0 has no reaction, w1 has one that
            // cannot run, so w2 answers with "SecondWeapon" and w3 is not reached.
            const Case cases[] = {
                {"the given one", given, {first}, fallback, given},
                {"a given one that cannot run", silent, {first}, fallback, first},
                {"weapons in order", nullptr, {nullptr, silent, second, first}, fallback, second},
                {"the default", nullptr, {silent}, fallback, fallback},
                {"nothing", nullptr, {silent}, nullptr, nullptr},
            };
            for (const Case& c : cases)
            {
                // A new character for each row keeps weapons and gestures of earlier rows out of
                // the count below.
                Character& victim = MakeCharacter(c.name);
                victim.SetDefaultReaction(c.fallback);
                for (size_t i = 0; i < c.weapons.size(); ++i)
                {
                    auto weapon = std::make_shared<TestWeapon>("w" + std::to_string(i));
                    weapon->SetHitReaction(c.weapons[i]);
                    victim.Combat().Equip(weapon, nullptr, Common::Args(&victim.GetGameObject()));
                }
                ReactionTiming timing = victim.Combat().PlayReaction({Engine::Math::Back(), 2.0f}, args, c.given);
                // The cast gives both sides the same pointer type; a null expectation stays null
                // and matches a timing without a reaction.
                EXPECT_EQ(timing.Reaction, std::static_pointer_cast<IReaction>(c.played)) << c.name;
                EXPECT_EQ(victim.Gestures().Count(), c.played ? 1u : 0u) << c.name;
            }
        }

        TEST_F(ReactionTest, AReactionPlaysItsClipAsAGestureAndAnswersItsTiming)
        {
            auto reaction = MakeReaction("Stagger", 1.25f);
            reaction->SetSpeed(2.0f);
            reaction->SetTransitions(0.125f, 0.25f);
            reaction->SetCancelTime(0.375f);
            reaction->SetGravity(0.5f);
            // This gesture is playing before the reaction starts, so a final count of one shows
            // that it was stopped and not just joined.
            hero->Gestures().CrossFade(std::make_shared<AnimationClip>("Idle Swing", 2.0f), nullptr, BlendMode::Blend,
                                       {.Duration = 2.0f}, false);

            ReactionTiming timing = hero->Combat().PlayReaction({}, args, reaction);
            EXPECT_EQ(timing.Length, 1.25f);
            EXPECT_EQ(timing.Speed, 2.0f);
            EXPECT_EQ(timing.CancelTime, 0.375f);
            EXPECT_EQ(timing.Gravity, 0.5f);
            EXPECT_EQ(reaction->TransitionOut(), 0.25f);
            const Gesture* gesture = hero->Gestures().Find(reaction->Animation().get());
            ASSERT_NE(gesture, nullptr);
            // The duration is the plain clip length: 1.25 at speed 2 stays 1.25 and is not divided
            // down to 0.625.
            EXPECT_EQ(gesture->Settings.Duration, 1.25f);
            EXPECT_EQ(gesture->Settings.Speed, 2.0f);
            EXPECT_TRUE(gesture->Settings.RootMotion);
            EXPECT_EQ(hero->Gestures().Count(), 1u) << "a reaction stops earlier gestures";
        }
    }
}
