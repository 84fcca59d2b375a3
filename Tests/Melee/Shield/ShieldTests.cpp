/*
 * Exercises a shield from the guard going up to the response it plays, with a hero who holds it
 * and a foe who strikes. A blow is first judged, which yields a verdict and may spend the holder's
 * current defence; the verdict is then handed to the shield as a separate step, which runs the
 * matching block, parry or break response. Judging takes the attacker as self, responding takes
 * the holder as self, so the two contexts must not be swapped. Time moves in frames of 1/64 s, and
 * instructions write to a shared journal that shows what ran and in which order.
 */
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/DataAssets/MeleeReaction.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Combat/CombatRecords.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Services/PoolManager.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        using Characters::DefenseInput;
        using Characters::DefenseOutput;
        using Characters::DefenseVerdict;

        // The hero's weapon carries the shield before it is equipped. The tests keep a shared
        // pointer to that same shield, so settings changed later reach the hero's combat without
        // equipping again. Current defence is set to 10 to give the spending checks a known start.
        class ShieldTest : public MeleeTest
        {
        protected:
            void SetUp() override
            {
                Step();
                hero = &MakeCharacter("Hero");
                foe = &MakeCharacter("Foe");
                shield = std::make_shared<Shield>();
                weapon = std::make_shared<MeleeWeapon>();
                weapon->SetShield(shield);
                hero->Combat().Equip(weapon, nullptr, Common::Args(&hero->GetGameObject()));
                hero->Combat().SetCurrentDefense(10.0f);
            }

            // The hit as the block decision sees it: the attacker as self, the holder as target.
            Common::Args Hit() const { return ArgsOf(*foe, *hero); }
            // The response's context: the holder as self, the attacker as target.
            Common::Args Response() const { return ArgsOf(*hero, *foe); }

            // Asks the shield directly, without going through the hero's combat. This is more than
            // a query: a block takes the blow's power from the hero's current defence, so the
            // default power of 1 turns 10 into 9.
            DefenseOutput Judge(const Engine::Vector3& direction, float power = 1.0f)
            {
                return shield->CanDefend(*hero, Hit(), DefenseInput{direction, {0.0f, 1.0f, 0.0f}, power});
            }

            // Raises the guard and lets it stand past the parry window.
            void RaiseAndWait(int frames = 32)
            {
                // The default 32 frames are 0.5 s, twice the default parry time of 0.25 s. A
                // failed assertion here returns from this helper alone, so the calling test would
                // carry on with the guard down.
                ASSERT_TRUE(hero->Combat().Guard().Raise());
                Step(frames);
            }

            Characters::Character* hero = nullptr;
            Characters::Character* foe = nullptr;
            std::shared_ptr<Shield> shield;
            std::shared_ptr<MeleeWeapon> weapon;
        };

        // Blows in the holder's space: a blow travelling along -Z comes from straight in front.
        const Engine::Vector3 FROM_FRONT{0.0f, 0.0f, -1.0f};
        // Vectors give the way the blow travels, so one moving along +Z reaches the holder's back.
        const Engine::Vector3 FROM_BEHIND{0.0f, 0.0f, 1.0f};
        const Engine::Vector3 FROM_SIDE{1.0f, 0.0f, 0.0f};

        // Half of 180 is 90 degrees to either side, so a blow exactly from the side is still
        // defended. A Z of 0.001 tips it just past 90 and it gets through, while -0.001 keeps it
        // just inside. At 360 the half angle reaches the back, and at 0 nothing but a straight
        // frontal blow, or one with no direction, is defended.
        TEST_F(ShieldTest, TheArcDefendsBlowsUpToHalfItsAngleFromTheFrontEdgeIncluded)
        {
            // Waiting out the parry window makes a defended blow a Block; straight after raising
            // it would be a Parry.
            RaiseAndWait();
            struct Case
            {
                double angle;
                Engine::Vector3 direction;
                bool defended;
            };
            const Case cases[] = {
                {180.0, FROM_FRONT, true},
                {180.0, FROM_SIDE, true},
                {180.0, {1.0f, 0.0f, 0.001f}, false},
                {180.0, {1.0f, 0.0f, -0.001f}, true},
                {180.0, FROM_BEHIND, false},
                {360.0, FROM_BEHIND, true},
                {0.0, FROM_FRONT, true},
                {0.0, {0.001f, 0.0f, -1.0f}, false},
                // No direction counts as frontal.
                {0.0, {0.0f, 0.0f, 0.0f}, true},
            };
            for (const Case& c : cases)
            {
                // Each defended row costs 1, so the defence is put back to keep rows independent
                // of their order.
                hero->Combat().SetCurrentDefense(10.0f);
                shield->SetAngle(Common::PropertyGetDecimal(c.angle));
                const DefenseOutput output = Judge(c.direction);
                EXPECT_EQ(output.Verdict, c.defended ? DefenseVerdict::Block : DefenseVerdict::None)
                    << c.angle << " (" << c.direction.x << ", " << c.direction.z << ")";
                // A blow outside the arc costs no defence.
                EXPECT_EQ(hero->Combat().CurrentDefense(), c.defended ? 9.0f : 10.0f);
            }
        }

        // The full circle and a frontal blow rule out the arc as the cause, which leaves the guard
        // being down as the reason for the refusal.
        TEST_F(ShieldTest, ALoweredGuardDefendsNothing)
        {
            shield->SetAngle(Common::PropertyGetDecimal(360.0));
            EXPECT_EQ(Judge(FROM_FRONT), DefenseOutput::NO_BLOCK);
            EXPECT_EQ(hero->Combat().CurrentDefense(), 10.0f);
        }

        // The default parry time of 0.25 s is 16 frames, so frame 16 still parries and frame 17,
        // at 0.265625 s, blocks. A parry leaves the defence at 10, a block takes 1. Multiples of
        // 1/64 are exact in a float, which lets the edge and the elapsed time be compared without
        // a tolerance.
        TEST_F(ShieldTest, BlowsWithinTheParryTimeAreParriedBothEndsIncluded)
        {
            ASSERT_TRUE(hero->Combat().Guard().Raise());
            struct Case
            {
                int frames; // since raising, each 1/64 s
                DefenseVerdict verdict;
                bool blocked;
                float defense;
            };
            const Case cases[] = {
                {0, DefenseVerdict::Parry, true, 10.0f},
                {6, DefenseVerdict::Parry, true, 10.0f},
                {16, DefenseVerdict::Parry, true, 10.0f},
                {17, DefenseVerdict::Block, true, 9.0f},
            };
            int stepped = 0;
            for (const Case& c : cases)
            {
                // Steps just the difference from the previous row (0, 6, 10, then 1 frames), so
                // the rows must stay in ascending order.
                Step(c.frames - stepped);
                stepped = c.frames;
                hero->Combat().SetCurrentDefense(10.0f);
                const DefenseOutput output = Judge(FROM_FRONT);
                EXPECT_EQ(output.Verdict, c.verdict) << c.frames;
                EXPECT_EQ(output.Blocked, c.blocked) << c.frames;
                EXPECT_EQ(output.TimeSinceRaised, static_cast<float>(c.frames) * FRAME) << c.frames;
                EXPECT_EQ(output.Point, Engine::Vector3(0.0f, 1.0f, 0.0f));
                EXPECT_EQ(hero->Combat().CurrentDefense(), c.defense) << c.frames;
            }
        }

        // Three blows of power 4 bring 10 down to 6, then 2; the third asks for more than is left,
        // so the defence stops at 0 and the verdict is Break, with the blow not counted as
        // blocked.
        TEST_F(ShieldTest, DefenceRunsDownToABreakThatLowersTheGuardBeforeTheBreakResponse)
        {
            RaiseAndWait(64);
            // Starts as true, so the check at the end passes only if the break instruction really
            // ran and saw the guard already down.
            bool raisedWhenBroken = true;
            shield->MutableBreak().MutableInstructions().Add(std::make_unique<NoteInstruction>(
                &journal, "break", [this, &raisedWhenBroken] { raisedWhenBroken = hero->Combat().Guard().IsRaised(); }));
            shield->MutableBlock().MutableInstructions().Add(std::make_unique<NoteInstruction>(&journal, "block"));

            struct Blow
            {
                DefenseVerdict verdict;
                bool blocked;
                float left;
            };
            const Blow blows[] = {
                {DefenseVerdict::Block, true, 6.0f},
                {DefenseVerdict::Block, true, 2.0f},
                {DefenseVerdict::Break, false, 0.0f},
            };
            for (const Blow& blow : blows)
            {
                const Characters::BlockResult result =
                    hero->Combat().Block(DefenseInput{FROM_FRONT, {}, 4.0f}, Hit(), true, true);
                ASSERT_EQ(result.Shield, shield);
                EXPECT_EQ(result.Output.Verdict, blow.verdict);
                EXPECT_EQ(result.Output.Blocked, blow.blocked);
                EXPECT_EQ(hero->Combat().CurrentDefense(), blow.left);
                // Block decides and spends but plays nothing; the response comes from this call.
                // That is why the journal ends with three entries, one per blow.
                shield->OnDefend(Response(), result.Output, {FROM_FRONT, 4.0f});
                // A frame apart, far less than the cooldown: no defence grows back in between.
                Step();
            }
            EXPECT_EQ(journal, (std::vector<std::string>{"block(Hero,Foe)", "block(Hero,Foe)", "break(Hero,Foe)"}));
            EXPECT_FALSE(raisedWhenBroken);
            EXPECT_FALSE(hero->Combat().Guard().IsRaised());
        }

        // The output is marked as blocked in all three rows, even for Break, so the response must
        // be picked by the verdict and not by that flag.
        TEST_F(ShieldTest, EachVerdictPlaysItsOwnResponseAndNoneIsRefused)
        {
            shield->MutableBlock().MutableInstructions().Add(std::make_unique<NoteInstruction>(&journal, "block"));
            shield->MutableParry().MutableInstructions().Add(std::make_unique<NoteInstruction>(&journal, "parry"));
            shield->MutableBreak().MutableInstructions().Add(std::make_unique<NoteInstruction>(&journal, "break"));
            struct Case
            {
                DefenseVerdict verdict;
                const char* expected;
            };
            const Case cases[] = {
                {DefenseVerdict::Block, "block(Hero,Foe)"},
                {DefenseVerdict::Parry, "parry(Hero,Foe)"},
                {DefenseVerdict::Break, "break(Hero,Foe)"},
            };
            for (const Case& c : cases)
            {
                journal.clear();
                shield->OnDefend(Response(), DefenseOutput{true, {}, 0.5f, c.verdict}, {});
                EXPECT_EQ(journal, std::vector<std::string>{c.expected});
            }
            journal.clear();
            // Two bad verdicts raise different errors: None is a valid value with no response to
            // play, while 9 lies outside the enumeration. The journal staying empty shows that no
            // response instruction ran before the throw.
            EXPECT_THROW(shield->OnDefend(Response(), DefenseOutput::NO_BLOCK, {}), Engine::ArgumentError);
            EXPECT_THROW(shield->OnDefend(Response(), DefenseOutput{false, {}, 0.0f, static_cast<DefenseVerdict>(9)}, {}),
                         Engine::ArgumentOutOfRange);
            EXPECT_TRUE(journal.empty());
        }

        TEST_F(ShieldTest, AResponseReactsOnTheHolderAndTurnsItsEffectByTheBlowsWorldDirection)
        {
            auto reaction = std::make_shared<MeleeReaction>();
            reaction->SetAnimation(std::make_shared<Characters::AnimationClip>("Recoil", 0.5f));
            Engine::GameObject& spark = scene.CreateGameObject("Spark");
            // The template is inactive, which lets the search below tell it from the active
            // instance taken from the pool.
            spark.SetActive(false);
            shield->MutableBlock().SetReaction(reaction);
            shield->MutableBlock().SetEffect(Common::GetGameObjectInstance::Create(&spark));
            shield->MutableBlock().MutableInstructions().Add(std::make_unique<NoteInstruction>(&journal, "block"));
            // The holder faces +X, so a blow from its front travels along world -X.
            hero->GetGameObject().GetTransform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));

            // The point is already in world space, unlike the direction. With the holder turned by
            // 90 degrees, a point treated as local would end up elsewhere, and the position check
            // below would fail.
            const Engine::Vector3 point{0.0f, 1.0f, 0.5f};
            shield->OnDefend(Response(), DefenseOutput{true, point, 1.0f, DefenseVerdict::Block}, {FROM_FRONT, 1.0f});

            EXPECT_TRUE(hero->Gestures().IsPlaying(reaction->Animation().get()));
            EXPECT_EQ(journal, std::vector<std::string>{"block(Hero,Foe)"});
            EXPECT_EQ(Common::PoolManager::Instance().ActiveCount(&spark), 1u);
            Engine::GameObject* out = nullptr;
            // The instance is looked up among the scene's roots by a name that merely contains the
            // template's, so a spawned copy may carry extra text in its name.
            for (Engine::GameObject* root : scene.Roots())
                if (root != &spark && root->ActiveSelf() && root->Name().find("Spark") != std::string::npos) out = root;
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->GetTransform().Position(), point);
            // It faces back along the blow: towards world +X, where the blow came from.
            const Engine::Vector3 facing = Engine::Math::Rotate(out->GetTransform().Rotation(), Engine::Math::Forward());
            // The rotation goes through trigonometry, hence a tolerance where the position is
            // compared exactly.
            EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
            EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
        }

        // Covers a self that is a plain object with no character, and a null self. Both must still
        // run the instructions without throwing.
        TEST_F(ShieldTest, AResponseWithoutAHoldingCharacterSkipsOnlyTheReaction)
        {
            auto reaction = std::make_shared<MeleeReaction>();
            reaction->SetAnimation(std::make_shared<Characters::AnimationClip>("Recoil", 0.5f));
            shield->MutableBreak().SetReaction(reaction);
            shield->MutableBreak().MutableInstructions().Add(std::make_unique<NoteInstruction>(&journal, "break"));
            Engine::GameObject& post = scene.CreateGameObject("Post");

            // The cast gives both list elements the same type; a bare nullptr would stop the
            // list's type from being deduced.
            for (Engine::GameObject* self : {&post, static_cast<Engine::GameObject*>(nullptr)})
            {
                journal.clear();
                EXPECT_NO_THROW(shield->OnDefend(Common::Args(self, &foe->GetGameObject()),
                                                 DefenseOutput{false, {}, 1.0f, DefenseVerdict::Break}, {FROM_FRONT, 1.0f}));
                EXPECT_EQ(journal, std::vector<std::string>{std::string("break(") + NameOf(self) + ",Foe)"});
            }
            // With no holder to react, the reaction must not fall back to the target.
            EXPECT_FALSE(foe->Gestures().IsPlaying(reaction->Animation().get()));
        }

        // Raising puts the shield's state on layer 7, the default layer, with the speed and
        // transitions set beforehand. Lowering empties that layer at once: no frame is stepped
        // before the last check, although the transition out is 0.5 s.
        TEST_F(ShieldTest, TheGuardPoseFollowsRaiseAndLower)
        {
            auto pose = std::make_shared<Characters::AnimationState>("Guard");
            shield->SetState(Characters::StateReference(pose));
            shield->SetSpeed(Common::PropertyGetDecimal(1.5));
            shield->SetTransitions(0.125f, 0.5f);
            ASSERT_TRUE(hero->Combat().Guard().Raise());
            const Characters::LayerState* state = hero->States().GetState(7);
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->Name, "Guard");
            EXPECT_EQ(state->Settings.Speed, 1.5f);
            EXPECT_EQ(state->Settings.TransitionIn, 0.125f);
            EXPECT_EQ(state->Settings.TransitionOut, 0.5f);
            ASSERT_TRUE(hero->Combat().Guard().Lower());
            EXPECT_EQ(hero->States().GetState(7), nullptr);
        }

        // The values are set after the weapon was equipped, and the maximum defence still answers
        // 12.5, so it follows the shield's present setting and not one taken at equip time. The
        // angle is left alone and shows its default of 180.
        TEST_F(ShieldTest, HooksAnswerTheResolvedSettings)
        {
            shield->SetPriority(3);
            shield->SetDefense(Common::PropertyGetDecimal(12.5));
            shield->SetCooldown(Common::PropertyGetDecimal(2.0));
            shield->SetRecovery(Common::PropertyGetDecimal(0.5));
            const Common::Args own(&hero->GetGameObject());
            EXPECT_EQ(shield->Priority(), 3);
            EXPECT_EQ(shield->GetDefense(own), 12.5f);
            EXPECT_EQ(shield->GetCooldown(own), 2.0f);
            EXPECT_EQ(shield->GetRecovery(own), 0.5f);
            EXPECT_EQ(shield->GetAngle(own), 180.0f);
            EXPECT_EQ(hero->Combat().GetShield(), shield);
            EXPECT_EQ(hero->Combat().MaximumDefense(), 12.5f);
        }

        TEST_F(ShieldTest, StoresEveryFieldWithItsDefaultAndReadsBackWhatWasStored)
        {
            auto asset = std::make_unique<Shield>();
            const nlohmann::json stored = Store(asset);
            EXPECT_EQ(stored["$type"], "Shield");
            const std::vector<std::pair<std::string, nlohmann::json>> numbers = {
                {"m_Angle", 180.0}, {"m_ParryTime", 0.25}, {"m_Defense", 10.0},
                {"m_Cooldown", 1.0}, {"m_Recovery", 1.0},  {"m_Speed", 1.0},
            };
            // These six are stored inside a property wrapper, so the number sits two levels down,
            // while priority, layer and transitions are plain values.
            for (const auto& [field, value] : numbers) EXPECT_EQ(stored[field]["m_Property"]["m_Value"], value) << field;
            EXPECT_EQ(stored["m_Priority"], 1);
            EXPECT_EQ(stored["m_Layer"], 7);
            // Compared as a double: a float 0.1 merely widened would not equal it.
            EXPECT_EQ(stored["m_TransitionIn"], 0.1);
            EXPECT_EQ(stored["m_TransitionOut"], 0.25);
            for (const char* response : {"m_Block", "m_Parry", "m_Break"})
            {
                EXPECT_TRUE(stored[response]["m_Reaction"].is_null()) << response;
                EXPECT_TRUE(stored[response].contains("m_Effect")) << response;
                EXPECT_TRUE(stored[response]["m_InstructionsList"].contains("m_Instructions")) << response;
            }
            // Fourteen of these keys, the type tag included, are read above. Adding or removing a
            // stored field changes this count.
            EXPECT_EQ(stored.size(), 15u);

            // The three new values differ from the defaults, so a loader that ignored them would
            // be caught. Comparing the whole document at the end also shows that the untouched
            // fields survive the round trip.
            nlohmann::json changed = stored;
            changed["m_Priority"] = 4;
            changed["m_Angle"]["m_Property"]["m_Value"] = 90.0;
            changed["m_Layer"] = 9;
            std::unique_ptr<Shield> read = Load<Shield>(changed);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->Priority(), 4);
            // An empty context is enough, because the angle is a constant that needs no object to
            // resolve.
            EXPECT_EQ(read->GetAngle(Common::Args()), 90.0f);
            EXPECT_EQ(read->Layer(), 9);
            EXPECT_EQ(Store(read), changed);
        }
    }
}
