/*
 * Checks a character from two sides: built in code, where its records, player lookup, clock,
 * motion and limbs are tried, and loaded from JSON scene text, where its stored fields are. The
 * first group steps the scene to see what happens at once and what waits for the update. The
 * second registers the types first, because the loader has to know them by name, and also feeds it
 * bad fields to see that errors name their place and leave the scene empty.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include "Framework/Characters/RegisterCharacters.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        // Adds nothing; it gives these tests a suite name of their own on top of the shared
        // fixture.
        class CharacterTest : public CharacterFixture
        {
        };

        TEST_F(CharacterTest, RunsBeforeOtherComponents)
        {
            EXPECT_EQ(MakeCharacter().ExecutionOrder(), -1);
        }

        TEST_F(CharacterTest, KeepsOnlyItsLatestRecords)
        {
            Character& hero = MakeCharacter();
            // Starts from an empty list, so the numbers below do not depend on what creating the
            // character recorded.
            hero.ClearRecords();
            // Writes three records more than fit. The oldest, "0" to "2", must fall out, leaving
            // "3" at the front and MAX_RECORDS + 2 at the back.
            for (size_t i = 0; i < Character::MAX_RECORDS + 3; ++i) hero.Record("Test", std::to_string(i));
            ASSERT_EQ(hero.Records().size(), Character::MAX_RECORDS);
            EXPECT_EQ(hero.Records().front().Text, "3");
            EXPECT_EQ(hero.Records().back().Text, std::to_string(Character::MAX_RECORDS + 2));
        }

        TEST_F(CharacterTest, ThePlayerIsTheFirstFlaggedCharacterElseTheOneTaggedPlayer)
        {
            // With no character in the scene the lookup gives null, so callers have to check it.
            EXPECT_EQ(Character::Player(), nullptr);
            Character& tagged = MakeCharacter("Tagged");
            tagged.GetGameObject().SetTag("Player");
            Character& other = MakeCharacter("Other");
            // Nobody is flagged yet, so the tag decides.
            EXPECT_EQ(Character::Player(), &tagged);
            Character& flagged = MakeCharacter("Flagged");
            flagged.SetIsPlayer(true);
            Character& later = MakeCharacter("Later");
            later.SetIsPlayer(true);
            // A flag beats the tag although the tagged character is older, and of two flagged ones
            // the first made wins.
            EXPECT_EQ(Character::Player(), &flagged);
            // Hiding the object is enough to lose the role: the lookup moves on without the flag
            // being cleared.
            flagged.GetGameObject().SetActive(false);
            EXPECT_EQ(Character::Player(), &later) << "only active characters count";
            EXPECT_EQ(Character::Player(&scene), &later);
            (void)other;
        }

        TEST_F(CharacterTest, ItsClockIsTheCurrentTimeOfItsTimeMode)
        {
            Character& scaled = MakeCharacter("Scaled");
            Character& unscaled = MakeCharacter("Unscaled");
            unscaled.SetTimeMode(Engine::TimeMode::UnscaledTime);
            Engine::Time::SetTimeScale(0.5f);
            Step(4);
            // Four frames at half scale add up to two frames of scaled time, while the unscaled
            // clock counts all four.
            EXPECT_EQ(scaled.Time(), 2 * FRAME);
            EXPECT_EQ(scaled.DeltaTime(), 0.5f * FRAME);
            EXPECT_EQ(unscaled.Time(), 4 * FRAME);
            EXPECT_EQ(unscaled.DeltaTime(), FRAME);
            // The scale is global, so it is put back for the tests that follow.
            Engine::Time::SetTimeScale(1.0f);
        }

        TEST_F(CharacterTest, GravityInfluenceIsTheLowestSetUnderAnyKey)
        {
            MotionDriver& motion = MakeCharacter().Motion();
            struct Change
            {
                bool set;
                int32_t key;
                float value;
                float effective;
            };
            // With 0.25 under key 1 and 0.75 under key 2 the lowest, 0.25, counts. Raising key 1
            // to 1.5 leaves 0.75 as the lowest, and removing key 2 leaves 1.5. The result may thus
            // exceed 1, which is just the answer for an empty set and not a cap.
            const Change changes[] = {
                {false, 1, 0.0f, 1.0f}, // nothing set
                {true, 1, 0.25f, 0.25f},
                {true, 2, 0.75f, 0.25f},
                {true, 1, 1.5f, 0.75f}, // a key set again replaces its value
                {false, 2, 0.0f, 1.5f},
                {false, 1, 0.0f, 1.0f},
                {false, 9, 0.0f, 1.0f}, // removing a key never set
            };
            // The rows run in order on one driver and each builds on the keys left by those before
            // it, so they cannot be reordered or taken out alone.
            for (const Change& s : changes)
            {
                if (s.set)
                    motion.SetGravityInfluence(s.key, s.value);
                else
                    motion.RemoveGravityInfluence(s.key);
                EXPECT_EQ(motion.GravityInfluence(), s.effective) << (s.set ? "set " : "remove ") << s.key;
            }
        }

        TEST_F(CharacterTest, PositionStepsOfAFrameAddUpAndMoveTheCharacterInItsUpdate)
        {
            Character& hero = MakeCharacter();
            // Writing to the transform acts at once, unlike the steps given to the motion driver
            // below.
            hero.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
            hero.Motion().AddPosition({0.5f, 0.0f, 0.0f});
            // Position steps are summed: (0.5, 0, 0) and (0, 0, 0.25) take the character from (1,
            // 0, 0) to (1.5, 0, 0.25).
            hero.Motion().AddPosition({0.0f, 0.0f, 0.25f});
            const Engine::Quaternion turn = Engine::Math::Euler(0.0f, 90.0f, 0.0f);
            hero.Motion().SetRotation(Engine::Math::Euler(0.0f, 45.0f, 0.0f));
            // Rotations are replaced, not summed: the turn of 90 degrees wins over the earlier 45,
            // and the result is not 135.
            hero.Motion().SetRotation(turn);
            EXPECT_EQ(hero.GetTransform().Position(), Engine::Vector3(1.0f, 0.0f, 0.0f)) << "nothing moves before the update";
            Step();
            EXPECT_EQ(hero.GetTransform().Position(), Engine::Vector3(1.5f, 0.0f, 0.25f));
            EXPECT_FLOAT_EQ(Engine::Math::Angle(hero.GetTransform().Rotation(), turn), 0.0f);
            // The update has to empty what it applied, or the same step would move the character
            // again on the next frame.
            EXPECT_EQ(hero.Motion().PendingPosition(), Engine::Vector3(0.0f));
            EXPECT_FALSE(hero.Motion().PendingRotation().has_value());
            Step();
            EXPECT_EQ(hero.GetTransform().Position(), Engine::Vector3(1.5f, 0.0f, 0.25f)) << "steps apply once";

            EXPECT_TRUE(hero.Motion().RootMotionPosition());
            hero.Motion().SetRootMotionPosition(false);
            hero.Motion().SetRootMotionRotation(false);
            EXPECT_FALSE(hero.Motion().RootMotionPosition());
            EXPECT_FALSE(hero.Motion().RootMotionRotation());
        }

        TEST_F(CharacterTest, BusyLimbsAreHeldTogetherOrOneByOne)
        {
            BusyLimbs& busy = MakeCharacter().Busy();
            EXPECT_FALSE(busy.AnyBusy());
            busy.SetBusy(Limb::ArmRight, true);
            EXPECT_TRUE(busy.AnyBusy());
            EXPECT_TRUE(busy.IsBusy(Limb::ArmRight));
            EXPECT_FALSE(busy.IsBusy(Limb::ArmLeft));
            busy.MakeAllAvailable();
            EXPECT_TRUE(busy.AreAllAvailable());
            busy.MakeAllBusy();
            for (Limb limb : {Limb::ArmLeft, Limb::ArmRight, Limb::LegLeft, Limb::LegRight}) EXPECT_TRUE(busy.IsBusy(limb));
            // The value 4 lies past the four limbs tried above. It must be refused with an
            // exception instead of being answered as free or busy.
            EXPECT_THROW(busy.IsBusy(static_cast<Limb>(4)), Engine::ArgumentOutOfRange);
        }

        TEST_F(CharacterTest, DestroyingTheCharacterLetsGoOfWhoeverAwaitsItsAnimations)
        {
            Character& hero = MakeCharacter();
            auto clip = std::make_shared<AnimationClip>("Long", 100.0f);
            // Both operations would need 100 seconds: the gesture is already playing, while the
            // state below still waits for its delay.
            Engine::Task gesture = hero.Gestures().CrossFade(clip, nullptr, BlendMode::Blend, {.Duration = 100.0f}, true);
            Engine::Task state = hero.States().SetState(StateReference(std::make_shared<AnimationState>("Pose")), 3,
                                                        BlendMode::Blend, {.Delay = 100.0f});
            Engine::Object::Destroy(&hero.GetGameObject());
            Step();
            // Completed with success, not as failed or cancelled, so code that awaits an animation
            // simply goes on after the character is gone.
            EXPECT_TRUE(gesture.IsCompletedSuccessfully());
            EXPECT_TRUE(state.IsCompletedSuccessfully());
        }

        class CharacterLoadTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                RegisterCharacters();
                // Called twice on purpose: registering again must do no harm, as this set-up also
                // runs before each test of the suite.
                RegisterCharacters();
            }

            std::vector<Engine::GameObject*> Load(const std::string& components)
            {
                // Wraps the given component JSON in a scene with a single object called Hero, the
                // name the tests look up afterwards.
                const std::string text = R"({"m_Objects": [{"m_Name": "Hero", "m_Components": [)" + components + "]}]}";
                Engine::SceneLoader loader(scene, assets);
                // The text is parsed from memory. "duel.json" is just the name it goes by, which
                // the error test expects to find in the message.
                return loader.Load(Engine::ParseJson(text, "duel.json"), "duel.json");
            }

            Engine::Scene scene;
            // The macro has to expand to a string literal, since it is joined with the path by
            // being written next to it. Asset paths in the JSON, such as "Reactions/Stagger.json",
            // are looked up through this database.
            Engine::AssetDatabase assets{VELTRANE_SOURCE_DIR "/Tests/Framework/Characters/Data"};
        };

        TEST_F(CharacterLoadTest, SceneFilesMakeCharactersWithTheirStoredFields)
        {
            Load(R"({"$type": "Character", "m_IsPlayer": true, "m_TimeMode": "UnscaledTime", "m_IsDead": false,
                     "m_DefaultReaction": {"$asset": "Reactions/Stagger.json"}})");
            Character* hero = scene.Find("Hero")->GetComponent<Character>();
            ASSERT_NE(hero, nullptr);
            EXPECT_TRUE(hero->IsPlayer());
            EXPECT_EQ(hero->TimeMode(), Engine::TimeMode::UnscaledTime);
            ASSERT_NE(hero->DefaultReaction(), nullptr);
            // This value and those below come from the asset, not from the JSON above, so they
            // must be kept in step with its file.
            EXPECT_EQ(hero->DefaultReaction()->Speed(), 1.5f);
            EXPECT_EQ(hero->DefaultReaction()->TransitionOut(), 0.125f);
            ASSERT_NE(hero->DefaultReaction()->Animation(), nullptr);
            EXPECT_EQ(hero->DefaultReaction()->Animation()->Name(), "Stagger");
            EXPECT_EQ(hero->DefaultReaction()->Animation()->Length(), 0.75f);

            // Played when nothing else can run.
            ReactionTiming timing = hero->Combat().PlayReaction({}, Common::Args(&hero->GetGameObject()));
            // The full length of the clip, although the reaction's speed is 1.5: dividing by it
            // would give 0.5.
            EXPECT_EQ(timing.Length, 0.75f);
            EXPECT_EQ(timing.CancelTime, 0.25f);
            EXPECT_EQ(timing.Gravity, 0.5f);

            // The registry uses the same name as "$type", and its record must agree with the order
            // a live character reports.
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find("Character");
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Info().ExecutionOrder, -1);
        }

        TEST_F(CharacterLoadTest, ATimeModeMayBeStoredAsItsNumber)
        {
            // The number is the enum's value, so renumbering the time modes would change the
            // meaning of files stored this way.
            Load(R"({"$type": "Character", "m_TimeMode": 1})");
            EXPECT_EQ(scene.Find("Hero")->GetComponent<Character>()->TimeMode(), Engine::TimeMode::UnscaledTime);
        }

        TEST_F(CharacterLoadTest, BadFieldsAreRefusedNamingTheFileAndField)
        {
            struct Case
            {
                const char* component;
                const char* field;
                const char* message;
            };
            // Each message is only a fragment to search for. The cases cover an unknown enum name,
            // a value of the wrong kind and an asset that does not exist.
            const Case cases[] = {
                {R"({"$type": "Character", "m_TimeMode": "Slow"})", "m_TimeMode", "unknown Time Mode 'Slow'"},
                {R"({"$type": "Character", "m_IsPlayer": "yes"})", "m_IsPlayer", "expected"},
                {R"({"$type": "Character", "m_DefaultReaction": {"$asset": "Reactions/Missing.json"}})", "m_DefaultReaction", "Missing"},
            };
            for (const Case& c : cases)
            {
                try
                {
                    Load(c.component);
                    // Reached only if no exception came. It marks the test as failed but lets the
                    // remaining cases run.
                    ADD_FAILURE() << "loaded " << c.component;
                }
                catch (const Engine::SerializationError& error)
                {
                    EXPECT_NE(std::string(error.what()).find("duel.json"), std::string::npos) << error.what();
                    // The field is looked for in the error's path and the file name in its text,
                    // so both have to be filled in.
                    EXPECT_NE(error.Path().find(c.field), std::string::npos) << error.what();
                    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
                }
                // A refused load must leave no object behind. The cases share one scene, so
                // leftovers would also spoil this check for the next one.
                EXPECT_TRUE(scene.Roots().empty()) << "nothing half-loaded: " << c.component;
            }
        }
    }
}
