#include "Tests/Melee/Stance/StanceFixture.h"
#include "Tests/Melee/Striker/StrikerFixture.h"

#include "Melee/Runtime/Classes/Stance/AttackSkill.h"
#include "Melee/Runtime/Components/CanHit.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // Notes every command its trigger receives as "name>target".
        class CommandJournal : public VisualScripting::Event
        {
        public:
            explicit CommandJournal(std::vector<std::string>* journal) : m_Journal(journal) {}
            void OnReceiveCommand(VisualScripting::Trigger& trigger, const VisualScripting::TriggerCommand& command) override
            {
                VisualScripting::Event::OnReceiveCommand(trigger, command);
                const bool isHit = command.Name == Engine::PropertyName("on-melee-hit");
                m_Journal->push_back(std::string(isHit ? "on-melee-hit" : "other") + ">" +
                                     Testing::NameOf(command.Target.Get()));
            }

        private:
            std::vector<std::string>* m_Journal;
        };

        class AttackSkillTest : public StanceFixture
        {
        protected:
            void SetUp() override { RegisterMelee(); }

            // Slash1: a 0.8 s clip split into 0.2 s anticipation, 0.2 s strike and 0.4 s recovery,
            // ending 0.2 s early.
            std::shared_ptr<Skill> LoadSlash() { return assets.Load<Skill>("Melee/Skills/Slash1.json"); }

            // A hero at `at` facing +z, its weapon equipped without a model, and a striker
            // sphere of radius 0.5 one metre ahead on a child of the hero.
            Characters::Character& MakeHero(std::shared_ptr<Skill> skill, const Engine::Vector3& at)
            {
                Characters::Character& hero = MakeCharacter("Hero");
                hero.GetGameObject().GetTransform().SetLocalPosition(at);
                Engine::GameObject& blade = Testing::Place(scene, "Blade", at + Engine::Vector3(0.0f, 0.0f, 1.0f));
                blade.SetParent(&hero.GetGameObject());
                Testing::AddStriker<StrikerSphere>(blade, striker).SetRadius(0.5f);
                ComboTree tree;
                tree.Add(Item(MeleeKey::A, MeleeMode::Tap, skill));
                weapon = MakeWeapon(std::move(tree));
                Equip(hero, weapon);
                Step();
                return hero;
            }

            Engine::GameObject& MakeVictim(const std::string& name, const Engine::Vector3& at)
            {
                Engine::GameObject& victim = Testing::PlaceTarget(scene, name, at + Engine::Vector3(0.0f, 0.0f, 1.0f), 0.25f);
                victim.AddComponent<VisualScripting::Trigger>(std::make_unique<CommandJournal>(&journal));
                return victim;
            }

            Engine::AssetDatabase assets{std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"};
            Striker* striker = nullptr;
            std::shared_ptr<MeleeWeapon> weapon;
            std::vector<std::string> journal;
        };

        TEST_F(AttackSkillTest, PhasesFollowTheClockAndEndOneTransitionOutBeforeTheClipButNotBeforeTheStrike)
        {
            struct Case
            {
                float transitionOut;
                float recoveryEnd;
                bool recoveryReported;
            };
            const Case cases[] = {{0.2f, 0.6f, true}, {0.6f, 0.4f, false}};
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.transitionOut);
                std::shared_ptr<Skill> slash = LoadSlash();
                slash->SetTransitions(slash->TransitionIn(), c.transitionOut);
                Characters::Character& hero = MakeCharacter();
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                auto* state = dynamic_cast<AttackSkill*>(&stance.Attacks().StateSkill());
                ASSERT_NE(state, nullptr) << "the stance's default skill state";
                int anticipations = 0, strikes = 0, recoveries = 0;
                state->EventAnticipation.Subscribe([&] { ++anticipations; });
                state->EventStrike.Subscribe([&] { ++strikes; });
                state->EventRecovery.Subscribe([&] { ++recoveries; });
                Step();

                stance.PlaySkill(nullptr, slash, nullptr);
                const float start = Engine::Time::GameTime();
                std::vector<MeleePhase> seen;
                while (Engine::Time::GameTime() < start + 1.0f)
                {
                    Step();
                    const float e = Engine::Time::GameTime() - start;
                    const MeleePhase phase = stance.CurrentPhase();
                    if (seen.empty() || seen.back() != phase) seen.push_back(phase);
                    if (e <= 0.2f) EXPECT_EQ(phase, MeleePhase::Anticipation) << e;
                    else if (e <= 0.4f) EXPECT_EQ(phase, MeleePhase::Strike) << e;
                    else if (e < c.recoveryEnd) EXPECT_EQ(phase, MeleePhase::Recovery) << e;
                    else EXPECT_EQ(phase, MeleePhase::None) << e;
                }
                EXPECT_EQ(anticipations, 1);
                EXPECT_EQ(strikes, 1);
                EXPECT_EQ(recoveries, c.recoveryReported ? 1 : 0);
                EXPECT_EQ(state->StrikerCount(), 0u) << "a skill played without a weapon has no strikers";
                EXPECT_TRUE(hero.Busy().AreAllAvailable());
            }
        }
            TEST_F(AttackSkillTest, EachTouchedObjectIsDispatchedOnceByWhatItIs)
        {
            enum class Kind
            {
                Plain,
                PlainCanHit,
                PlainCanHitDisabled,
                DeadCharacter,
                DeadCharacterCanHit,
                Dodging,
                Invincible,
                Character,
                HitConditionFails,
            };
            struct Case
            {
                const char* name;
                Kind kind;
                bool command;
                bool hitEffect;
                bool reacts;
            };
            const Case cases[] = {
                {"plain object", Kind::Plain, true, false, false},
                {"plain object that can be hit", Kind::PlainCanHit, true, true, false},
                {"plain object whose can-hit is disabled", Kind::PlainCanHitDisabled, true, false, false},
                {"dead character", Kind::DeadCharacter, true, false, false},
                {"dead character that can be hit", Kind::DeadCharacterCanHit, true, true, false},
                {"dodging character", Kind::Dodging, true, false, false},
                {"invincible character", Kind::Invincible, true, false, false},
                {"living character without a shield", Kind::Character, true, true, true},
                {"target the hit conditions refuse", Kind::HitConditionFails, false, false, false},
            };
            // The database hands out one skill, so its effect and condition are added once.
            std::vector<std::string> effects;
            bool hitAllowed = true;
            std::shared_ptr<Skill> slash = LoadSlash();
            slash->MutableOnHit().Add(std::make_unique<Testing::NoteInstruction>(&effects, "hit"));
            slash->MutableCanHit().Add(std::make_unique<Testing::AnswerCondition>(&hitAllowed));
            float x = 0.0f;
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                // Each case far from the others, in the same scene.
                x += 10.0f;
                const Engine::Vector3 at(x, 0.0f, 0.0f);
                journal.clear();
                effects.clear();
                hitAllowed = c.kind != Kind::HitConditionFails;
                Characters::Character& hero = MakeHero(slash, at);
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();

                Engine::GameObject& victim = MakeVictim("Victim", at);
                Characters::Character* character = nullptr;
                switch (c.kind)
                {
                    case Kind::PlainCanHit: victim.AddComponent<CanHit>(); break;
                    case Kind::PlainCanHitDisabled: victim.AddComponent<CanHit>().SetEnabled(false); break;
                    case Kind::DeadCharacterCanHit: victim.AddComponent<CanHit>(); [[fallthrough]];
                    case Kind::DeadCharacter:
                        character = &victim.AddComponent<Characters::Character>();
                        character->SetIsDead(true);
                        break;
                    case Kind::Dodging:
                    case Kind::Invincible:
                    case Kind::Character:
                        character = &victim.AddComponent<Characters::Character>();
                        break;
                    default: break;
                }
                int dodges = 0;
                if (character) character->Dash().EventDodge.Subscribe([&](const Common::Args&) { ++dodges; });
                Step();
                if (c.kind == Kind::Dodging) character->Dash().SetDodge(2.0f);
                if (c.kind == Kind::Invincible) character->Invincibility().Set(2.0f);

                stance.PlaySkill(weapon, slash, nullptr);
                const float start = Engine::Time::GameTime();
                StepTo(start + 0.375f);
                ASSERT_EQ(stance.CurrentPhase(), MeleePhase::Strike);

                const std::vector<std::string> commands = c.command ? std::vector<std::string>{"on-melee-hit>Hero"}
                                                                    : std::vector<std::string>{};
                EXPECT_EQ(journal, commands) << "one command for the whole strike, before judging";
                EXPECT_EQ(effects.size(), c.hitEffect ? 1u : 0u);
                if (c.hitEffect) { EXPECT_EQ(effects[0], "hit(Hero,Victim)"); }
                EXPECT_EQ(dodges, c.kind == Kind::Dodging ? 1 : 0);
                auto& state = static_cast<AttackSkill&>(stance.Attacks().StateSkill());
                EXPECT_TRUE(state.HasHit(victim.InstanceId())) << "every reported object joins the hits buffer";
                if (c.reacts)
                {
                    MeleeStance& victimStance = character->Combat().RequestStance<MeleeStance>();
                    EXPECT_NEAR(glm::length(victimStance.Attacks().ReactionInput().Direction), 1.0f, 1e-5f) << "the victim's stance took the blow";
                }

                // Cleared hits let the same strike reach the object again.
                stance.ResetHitsBuffer();
                Step();
                EXPECT_EQ(journal.size(), c.command ? 2u : 0u);
            }
        }
            TEST_F(AttackSkillTest, OnlyTheStrikersTheSkillUsesSweepAndTwoTouchingOneObjectGiveOneDispatch)
        {
            std::shared_ptr<Skill> slash = LoadSlash();
            slash->MutableStrike().SetUseStrikers(MeleeStrikers::ById);
            slash->MutableStrike().SetId(Engine::IdString("edge"));
            Characters::Character& hero = MakeHero(slash, Engine::Vector3(0.0f));
            striker->SetId(Engine::IdString("edge"));
            Engine::GameObject& tip = Testing::Place(scene, "Tip", Engine::Vector3(0.2f, 0.0f, 1.0f));
            tip.SetParent(&hero.GetGameObject());
            Striker* second = nullptr;
            Testing::AddStriker<StrikerSphere>(tip, second).SetRadius(0.5f);
            second->SetId(Engine::IdString("edge"));
            Engine::GameObject& pommel = Testing::Place(scene, "Pommel", Engine::Vector3(0.0f, 0.0f, 1.0f));
            pommel.SetParent(&hero.GetGameObject());
            Striker* unused = nullptr;
            Testing::AddStriker<StrikerSphere>(pommel, unused).SetRadius(0.5f);
            // The hero's own collider is never struck.
            hero.GetGameObject().AddComponent<Engine::SphereCollider>().SetRadius(1.5f);
            MakeVictim("Victim", Engine::Vector3(0.0f));
            MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
            Step();

            stance.PlaySkill(weapon, slash, nullptr);
            const float start = Engine::Time::GameTime();
            StepTo(start + 0.375f);
            ASSERT_EQ(stance.CurrentPhase(), MeleePhase::Strike);
            const auto& state = static_cast<const AttackSkill&>(stance.Attacks().StateSkill());
            EXPECT_EQ(state.StrikerCount(), 2u) << "the striker named otherwise is left out";
            EXPECT_EQ(journal, std::vector<std::string>{"on-melee-hit>Hero"});
            EXPECT_FALSE(state.HasHit(hero.GetGameObject().InstanceId()));
        }
            TEST_F(AttackSkillTest, AGuardingVictimsShieldAnswersTheBlowInsteadOfItsStance)
        {
            struct Case
            {
                bool canBlock;
                std::vector<std::string> expected;
            };
            const Case cases[] = {
                {true, {"block(Victim,Hero)"}},
                {false, {"hit(Hero,Victim)", "break(Victim,Hero)"}},
            };
            std::vector<std::string> effects;
            bool canBlock = true;
            std::shared_ptr<Skill> slash = LoadSlash();
            slash->MutableOnHit().Add(std::make_unique<Testing::NoteInstruction>(&effects, "hit"));
            slash->MutableCanBlock().Add(std::make_unique<Testing::AnswerCondition>(&canBlock));
            auto shield = std::make_shared<Shield>();
            shield->MutableBlock().MutableInstructions().Add(std::make_unique<Testing::NoteInstruction>(&effects, "block"));
            shield->MutableBreak().MutableInstructions().Add(std::make_unique<Testing::NoteInstruction>(&effects, "break"));
            auto buckler = std::make_shared<MeleeWeapon>();
            buckler->SetShield(shield);
            float x = 0.0f;
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.canBlock);
                x += 10.0f;
                const Engine::Vector3 at(x, 0.0f, 0.0f);
                effects.clear();
                canBlock = c.canBlock;
                Characters::Character& hero = MakeHero(slash, at);
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                Engine::GameObject& object = MakeVictim("Victim", at);
                // Facing the hero, so the blow lands on the shield's front.
                object.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Engine::Vector3(0.0f, 1.0f, 0.0f)));
                Characters::Character& victim = object.AddComponent<Characters::Character>();
                Equip(victim, buckler);
                victim.Combat().SetCurrentDefense(10.0f);
                Step();
                ASSERT_TRUE(victim.Combat().Guard().Raise());
                Step(32);

                stance.PlaySkill(weapon, slash, nullptr);
                const float start = Engine::Time::GameTime();
                StepTo(start + 0.375f);
                EXPECT_EQ(effects, c.expected);
            }
        }
    }
}
