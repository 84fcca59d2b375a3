/*
 * Plays attack skills on heroes in a small scene and checks what comes out: the phases over time,
 * which touched objects are struck and how, and what is left once an attack ends. A victim's
 * trigger writes the commands it receives into the fixture's journal, while note instructions
 * added to skills and shields write into vectors local to a test. Tests generally build their
 * characters, let a frame pass, call PlaySkill and then advance the clock to a chosen moment of
 * the attack. Times are picked against frames of 1/64 s, so 0.375 s is 24 frames. Skills loaded
 * from the asset database are shared, so a change made to one stays for later cases that load it.
 */
#include "Tests/Melee/Stance/StanceFixture.h"
#include "Tests/Melee/Striker/StrikerFixture.h"

#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"
#include "Melee/Runtime/Classes/Stance/AttackSkill.h"
#include "Melee/Runtime/Components/CanHit.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Properties/PropertyGetPosition.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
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
            // The journal is borrowed, not owned, so the vector has to outlive every command the
            // trigger may still receive. Here it is a member of the fixture.
            explicit CommandJournal(std::vector<std::string>* journal) : m_Journal(journal) {}
            void OnReceiveCommand(VisualScripting::Trigger& trigger, const VisualScripting::TriggerCommand& command) override
            {
                // The base handler still runs, so the journal adds to the event's ordinary
                // handling instead of replacing it.
                VisualScripting::Event::OnReceiveCommand(trigger, command);
                // A command with another name is recorded as "other" instead of being dropped, so
                // an unexpected one makes the comparison with the expected journal fail.
                const bool isHit = command.Name == Engine::PropertyName("on-melee-hit");
                m_Journal->push_back(std::string(isHit ? "on-melee-hit" : "other") + ">" +
                                     Testing::NameOf(command.Target.Get()));
            }

        private:
            std::vector<std::string>* m_Journal;
        };

        // Shares one skill database, the latest hero's striker and weapon, and the command journal
        // among the helpers and the test body. GoogleTest builds a new fixture object for each
        // test, so nothing in these members carries over from one test to the next, only from case
        // to case inside a test.
        class AttackSkillTest : public StanceFixture
        {
        protected:
            // GoogleTest calls this before the test body, so the registration has been done by the
            // time a skill is loaded or a stance requested.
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
                // AddStriker returns the shape, whose radius is set here, and stores the striker
                // itself in the member passed to it. A later MakeHero overwrites that member, so
                // it refers to the newest hero's blade.
                Testing::AddStriker<StrikerSphere>(blade, striker).SetRadius(0.5f);
                ComboTree tree;
                // The combo tree has a single entry, a tap of A leading to the given skill. Tests
                // that use this hero start the skill through PlaySkill and don't depend on the
                // input.
                tree.Add(Item(MeleeKey::A, MeleeMode::Tap, skill));
                weapon = MakeWeapon(std::move(tree));
                Equip(hero, weapon);
                // This frame moves the clock on, so a test must read its start time after the hero
                // has been made, not before.
                Step();
                return hero;
            }

            // Takes the hero's position, not the victim's: the object is put one metre ahead of
            // it, on the very centre of the blade made by MakeHero. The two therefore overlap from
            // the start and no animation has to carry the blade to its target.
            Engine::GameObject& MakeVictim(const std::string& name, const Engine::Vector3& at)
            {
                Engine::GameObject& victim = Testing::PlaceTarget(scene, name, at + Engine::Vector3(0.0f, 0.0f, 1.0f), 0.25f);
                // Victims get separate events but share one journal, so entries from several
                // victims appear in the order they arrive. An entry names the command's target and
                // not the victim that received it, so only the number of entries shows that a
                // second victim was reached.
                victim.AddComponent<VisualScripting::Trigger>(std::make_unique<CommandJournal>(&journal));
                return victim;
            }

            // Skills come from the Content folder of the source tree, whose path is fixed when the
            // tests are built.
            Engine::AssetDatabase assets{std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"};
            Striker* striker = nullptr;
            // Kept so that tests can pass the hero's own weapon to PlaySkill; a skill played with
            // a null weapon sweeps no strikers.
            std::shared_ptr<MeleeWeapon> weapon;
            std::vector<std::string> journal;
        };

        // An attack ends at clip length minus transition out, but no earlier than the end of its
        // strike. With 0.2 s out, 0.8 - 0.2 gives 0.6 s and a recovery from 0.4 s to 0.6 s. With
        // 0.6 s out, 0.8 - 0.6 gives 0.2 s, which lies before the strike's end, so the attack
        // stops at 0.4 s and recovery is neither entered nor reported.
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
                // Both cases get the same skill from the database, so the transition out has to be
                // set in each of them; the transition in is passed back unchanged.
                slash->SetTransitions(slash->TransitionIn(), c.transitionOut);
                Characters::Character& hero = MakeCharacter();
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                // Checked with a dynamic cast here; other tests cast the same state statically and
                // so rely on the stance's default skill state being an AttackSkill.
                auto* state = dynamic_cast<AttackSkill*>(&stance.Attacks().StateSkill());
                ASSERT_NE(state, nullptr) << "the stance's default skill state";
                int anticipations = 0, strikes = 0, recoveries = 0;
                // The listeners are added before the attack begins, because the anticipation can
                // be reported inside PlaySkill itself, before any frame has run.
                state->EventAnticipation.Subscribe([&] { ++anticipations; });
                state->EventStrike.Subscribe([&] { ++strikes; });
                state->EventRecovery.Subscribe([&] { ++recoveries; });
                Step();

                stance.PlaySkill(nullptr, slash, nullptr);
                // Read straight after PlaySkill with no frame between, so the elapsed time below
                // counts from the moment the attack began.
                const float start = Engine::Time::GameTime();
                std::vector<MeleePhase> seen;
                while (Engine::Time::GameTime() < start + 1.0f)
                {
                    Step();
                    const float e = Engine::Time::GameTime() - start;
                    const MeleePhase phase = stance.CurrentPhase();
                    if (seen.empty() || seen.back() != phase) seen.push_back(phase);
                    // No frame falls on a boundary. Frame 12 (0.1875 s) is anticipation and frame
                    // 13 (0.203 s) strike; frame 25 (0.391 s) is still strike and frame 26 (0.406
                    // s) is past it. In the first case recovery lasts to frame 38 (0.594 s). In
                    // the second, recoveryEnd is 0.4, so the recovery branch can't be taken and
                    // frame 26 must already report None.
                    if (e <= 0.2f) EXPECT_EQ(phase, MeleePhase::Anticipation) << e;
                    else if (e <= 0.4f) EXPECT_EQ(phase, MeleePhase::Strike) << e;
                    else if (e < c.recoveryEnd) EXPECT_EQ(phase, MeleePhase::Recovery) << e;
                    else EXPECT_EQ(phase, MeleePhase::None) << e;
                }
                // The loop visits each phase for many frames, so a count of one shows that the
                // event fires on entering the phase and not on every update.
                EXPECT_EQ(anticipations, 1);
                EXPECT_EQ(strikes, 1);
                EXPECT_EQ(recoveries, c.recoveryReported ? 1 : 0);
                EXPECT_EQ(state->StrikerCount(), 0u) << "a skill played without a weapon has no strikers";
                // An attack that has run out must give back whatever it claimed on the hero, or
                // later actions would find it still busy.
                EXPECT_TRUE(hero.Busy().AreAllAvailable());
            }
        }
            // Judging goes in stages that the table tells apart. Hit conditions that refuse stop
            // even the command. Past them the command is sent whatever the object is, the skill's
            // hit list runs only for a living character that neither dodges nor is invincible or
            // for an object with an enabled CanHit, and only the living character's stance takes
            // the blow. A dead character counts as a plain object.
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
                // Built as a plain object without CanHit, so it differs from the Plain case only
                // in the condition's answer, and the missing command is what tells them apart.
                HitConditionFails,
            };
            struct Case
            {
                const char* name;
                Kind kind;
                // Whether the victim's trigger receives the command; the next flag says whether
                // the skill's own hit list runs, and the last whether the victim's stance takes
                // the blow.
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
            // The condition reads this flag through a pointer, so each case changes the answer by
            // assigning to it, without touching the condition list of the shared skill.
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
                // Heroes and victims of earlier cases stay in the scene. Ten metres between cases
                // is far beyond the reach of a 0.5 m striker sphere, so only this case's victim
                // can be touched.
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
                    // Falls through on purpose: the object gets its CanHit and is then made a dead
                    // character like the next case.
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
                // Only characters can dodge; for the other kinds the count stays at zero, which is
                // also what is expected of them.
                if (character) character->Dash().EventDodge.Subscribe([&](const Common::Args&) { ++dodges; });
                Step();
                // Set after the frame above and right before the attack, so that the dodge or the
                // invincibility is in force when the strike arrives.
                if (c.kind == Kind::Dodging) character->Dash().SetDodge(2.0f);
                if (c.kind == Kind::Invincible) character->Invincibility().Set(2.0f);

                stance.PlaySkill(weapon, slash, nullptr);
                const float start = Engine::Time::GameTime();
                // Frame 24 is inside the strike, which began on frame 13, so the blade has
                // overlapped the victim for about a dozen frames by now. One journal entry after
                // all of them shows that the hits buffer holds back repeated dispatches.
                StepTo(start + 0.375f);
                ASSERT_EQ(stance.CurrentPhase(), MeleePhase::Strike);

                // The trigger belongs to the victim, but the command names the hero as its target,
                // hence ">Hero" in the journal.
                const std::vector<std::string> commands = c.command ? std::vector<std::string>{"on-melee-hit>Hero"}
                                                                    : std::vector<std::string>{};
                EXPECT_EQ(journal, commands) << "one command for the whole strike, before judging";
                EXPECT_EQ(effects.size(), c.hitEffect ? 1u : 0u);
                if (c.hitEffect) { EXPECT_EQ(effects[0], "hit(Hero,Victim)"); }
                EXPECT_EQ(dodges, c.kind == Kind::Dodging ? 1 : 0);
                auto& state = static_cast<AttackSkill&>(stance.Attacks().StateSkill());
                // This holds for the refused target too, although it got no command: being judged
                // is enough to join the buffer, so a refusal isn't judged again on later frames of
                // the strike.
                EXPECT_TRUE(state.HasHit(victim.InstanceId())) << "every reported object joins the hits buffer";
                if (c.reacts)
                {
                    MeleeStance& victimStance = character->Combat().RequestStance<MeleeStance>();
                    // The blow's direction reaches the stance as a unit vector, so a length of one
                    // shows that the input was filled in by a hit. A reaction started by sync
                    // instead carries a zero direction.
                    EXPECT_NEAR(glm::length(victimStance.Attacks().ReactionInput().Direction), 1.0f, 1e-5f) << "the victim's stance took the blow";
                }

                // Cleared hits let the same strike reach the object again.
                stance.ResetHitsBuffer();
                // Frame 25 is at 0.391 s, still before the strike ends at 0.4 s, so the emptied
                // buffer gives the victim a second command. The refused target is judged again as
                // well, and still gets none.
                Step();
                EXPECT_EQ(journal.size(), c.command ? 2u : 0u);
            }
        }
            // Three spheres of the same size touch the victim, but only the two named "edge"
            // belong to the skill's strike. Their shared hits buffer turns two touches into one
            // command.
            TEST_F(AttackSkillTest, OnlyTheStrikersTheSkillUsesSweepAndTwoTouchingOneObjectGiveOneDispatch)
        {
            std::shared_ptr<Skill> slash = LoadSlash();
            slash->MutableStrike().SetUseStrikers(MeleeStrikers::ById);
            slash->MutableStrike().SetId(Engine::IdString("edge"));
            Characters::Character& hero = MakeHero(slash, Engine::Vector3(0.0f));
            // MakeHero left the blade's striker in the member without this name; until it is set,
            // a skill that selects by id doesn't pick the blade.
            striker->SetId(Engine::IdString("edge"));
            // Set 0.2 m to the side of the blade, well inside its own 0.5 m radius from the
            // victim's centre, so both named strikers touch the victim at once.
            Engine::GameObject& tip = Testing::Place(scene, "Tip", Engine::Vector3(0.2f, 0.0f, 1.0f));
            tip.SetParent(&hero.GetGameObject());
            Striker* second = nullptr;
            Testing::AddStriker<StrikerSphere>(tip, second).SetRadius(0.5f);
            second->SetId(Engine::IdString("edge"));
            Engine::GameObject& pommel = Testing::Place(scene, "Pommel", Engine::Vector3(0.0f, 0.0f, 1.0f));
            pommel.SetParent(&hero.GetGameObject());
            // Never given the name, although it sits exactly where the blade is. If it were swept,
            // the striker count would be three.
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
        // A skill of its own, held only by whoever plays it, so that a hook which replaces it frees it.
        std::shared_ptr<Skill> MakeClipSkill(const std::string& clip)
        {
            auto skill = std::make_shared<Skill>();
            // Each call makes a new clip object, so a test can ask by clip address which of two
            // skills is playing.
            skill->SetAnimation(std::make_shared<Characters::AnimationClip>(clip, 1.0f));
            return skill;
        }

        // Start and finish lists may play another skill or cancel while the attack that runs them
        // is still being set up or torn down. The attack must then notice that it is no longer
        // current: it reports no phase, plays no clip and doesn't disturb the skill that took its
        // place.
        TEST_F(AttackSkillTest, AHookThatEndsOrReplacesItsAttackLeavesNothingOfItBehind)
        {
            enum class Hook
            {
                StartPlaysAnother,
                StartCancels,
                FinishPlaysAnother,
            };
            struct Case
            {
                const char* name;
                Hook hook;
                MeleePhase after;
                bool otherPlays;
                // Total of both skills. When a start list replaces the attack only the other skill
                // reports, giving 1; a start list that cancels gives 0; with the finish list both
                // had begun, giving 2.
                int anticipations;
            };
            const Case cases[] = {
                {"a start list that plays another skill", Hook::StartPlaysAnother, MeleePhase::Anticipation, true, 1},
                {"a start list that cancels", Hook::StartCancels, MeleePhase::None, false, 0},
                // The other skill begins inside the finish list, then the cancel that caused the stop ends it.
                {"a finish list that plays another skill", Hook::FinishPlaysAnother, MeleePhase::None, false, 2},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                Characters::Character& hero = MakeCharacter();
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                auto& state = static_cast<AttackSkill&>(stance.Attacks().StateSkill());
                int anticipations = 0;
                state.EventAnticipation.Subscribe([&] { ++anticipations; });
                Step();

                std::shared_ptr<Skill> first = MakeClipSkill("First");
                std::shared_ptr<Skill> other = MakeClipSkill("Other");
                // Raw addresses taken while both skills are certainly alive. The first skill may
                // be freed before they are used, so they serve only to identify a clip and must
                // not be dereferenced.
                const Characters::AnimationClip* firstClip = first->Animation().get();
                const Characters::AnimationClip* otherClip = other->Animation().get();
                std::vector<std::string> notes;
                // Holds the other skill by value, which keeps it alive inside the first skill's
                // list. The list belongs to the first skill and doesn't refer back to it, so no
                // ownership cycle stops that skill from being freed.
                auto playOther = [&stance, other] { stance.PlaySkill(nullptr, other, nullptr); };
                auto cancel = [&stance] { stance.ForceCancel(); };
                VisualScripting::InstructionList& list =
                    c.hook == Hook::FinishPlaysAnother ? first->MutableOnFinish() : first->MutableOnStart();
                if (c.hook == Hook::StartCancels)
                    list.Add(std::make_unique<Testing::NoteInstruction>(&notes, "hook", cancel));
                else
                    list.Add(std::make_unique<Testing::NoteInstruction>(&notes, "hook", playOther));
                // A weak pointer watches the first skill without adding an owner; a shared one
                // would make the check that it was freed fail.
                const std::weak_ptr<Skill> held = first;

                // Handed over: only the machine holds the first skill, so a replacing hook frees it.
                stance.PlaySkill(nullptr, std::move(first), nullptr);
                if (c.hook == Hook::FinishPlaysAnother)
                {
                    // The start lists run inside PlaySkill, so those cases need no frame. The
                    // finish list runs when the attack is stopped, so here the first skill gets a
                    // frame to play before the cancel sets the list off.
                    Step();
                    stance.ForceCancel();
                }
                // Exactly one note: the hook neither is skipped nor runs again when the attack it
                // has ended is torn down.
                EXPECT_EQ(notes.size(), 1u);
                if (c.hook != Hook::StartCancels)
                {
                    EXPECT_TRUE(held.expired()) << "the replaced skill is freed once its own call has returned";
                }
                EXPECT_EQ(stance.CurrentPhase(), c.after);
                // The finish case is left out of this check because there the first attack had
                // properly begun and its clip was already handed to the gestures.
                EXPECT_FALSE(hero.Gestures().IsPlaying(firstClip) && c.hook != Hook::FinishPlaysAnother)
                    << "nothing of an attack ended by its start list plays";
                EXPECT_EQ(hero.Gestures().IsPlaying(otherClip), c.otherPlays);
                EXPECT_EQ(anticipations, c.anticipations);
                if (c.otherPlays) { EXPECT_EQ(state.ComboSkill(), other); }
                // Ends the other skill where it is still running. The anticipation listener refers
                // to a counter that lives only for this case, so no attack may go on into the next
                // one.
                stance.ForceCancel();
            }
        }

        // A hero whose forward blow reaches two victims in the same frame, the first parrying.
        TEST_F(AttackSkillTest, ABlowThatEndsTheAttackLeavesTheRestOfTheFrameUndispatched)
        {
            std::shared_ptr<Skill> slash = LoadSlash();
            Characters::Character& hero = MakeHero(slash, Engine::Vector3(0.0f));
            // The parried reaction belongs to the attacker's weapon, not to the shield, and can
            // only be set once MakeHero has created that weapon.
            weapon->SetParriedReaction(MakeReaction(0.5f, 1.0f, 0.1f));
            MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();

            std::vector<std::string> effects;
            auto shield = std::make_shared<Shield>();
            shield->MutableParry().MutableInstructions().Add(std::make_unique<Testing::NoteInstruction>(&effects, "parry"));
            auto buckler = std::make_shared<MeleeWeapon>();
            buckler->SetShield(shield);
            Engine::GameObject& first = MakeVictim("Parrier", Engine::Vector3(0.0f));
            // A half turn about the vertical axis makes the parrier face -z, towards the hero,
            // since a shield answers only blows that come at its front.
            first.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Engine::Vector3(0.0f, 1.0f, 0.0f)));
            Characters::Character& parrier = first.AddComponent<Characters::Character>();
            Equip(parrier, buckler);
            parrier.Combat().SetCurrentDefense(10.0f);
            // Ends up 0.1 m beside the blade's centre, so the sweep finds it in the same frame as
            // the parrier. Had it been dispatched too, the journal would hold a second entry.
            Engine::GameObject& second = MakeVictim("Bystander", Engine::Vector3(0.1f, 0.0f, 0.0f));
            second.AddComponent<CanHit>();
            Step();

            stance.PlaySkill(weapon, slash, nullptr);
            const float start = Engine::Time::GameTime();
            // Frame 12 is the last before the strike begins on frame 13. Raising the guard now
            // makes it about one frame old when the blow lands, well within the time in which a
            // shield parries; a guard raised much earlier would only block.
            StepTo(start + 0.1875f);
            ASSERT_TRUE(parrier.Combat().Guard().Raise());
            StepTo(start + 0.25f);
            EXPECT_EQ(effects, std::vector<std::string>{"parry(Parrier,Hero)"});
            // The parry puts the attacker's own stance into its reaction state in the middle of
            // the dispatch, so the strike that was going through its touched objects no longer
            // exists and must stop there.
            EXPECT_EQ(stance.Attacks().Current(), &stance.Attacks().StateReaction()) << "the parry staggers the attacker";
            EXPECT_EQ(journal, std::vector<std::string>{"on-melee-hit>Hero"}) << "the bystander is not struck";
        }

        // A forward blow, so that the victim's facing decides: a sideways one lies on the shield's edge.
        TEST_F(AttackSkillTest, AGuardingVictimsShieldAnswersTheBlowInItsOwnSpaceInsteadOfItsStance)
        {
            struct Case
            {
                const char* name;
                float victimYaw; // degrees; 180 faces the hero
                bool shielded;
                bool canBlock;
                // The notes in the order they are written: a refused block runs the skill's hit
                // list first and the shield's break list after it, while a successful block runs
                // no hit list at all.
                std::vector<std::string> expected;
                // Direction expected in the victim's own space; compared only for a victim without
                // a shield.
                Engine::Vector3 reaction;
            };
            // For the last case the blow runs along world +z. A yaw of 90 degrees turns the
            // victim's local +x to world -z, so world +z is its local -x and the reaction
            // direction is (-1, 0, 0).
            const Case cases[] = {
                {"a shield facing the blow blocks it", 180.0f, true, true, {"block(Victim,Hero)"}, {}},
                {"a block the skill refuses breaks", 180.0f, true, false, {"hit(Hero,Victim)", "break(Victim,Hero)"}, {}},
                {"a shield turned away does not answer", 0.0f, true, true, {"hit(Hero,Victim)"}, {}},
                {"a turned victim reacts to the blow from its own side", 90.0f, false, true, {"hit(Hero,Victim)"}, {-1.0f, 0.0f, 0.0f}},
            };
            std::vector<std::string> effects;
            // Read through a pointer by the skill's block condition, so each case can change
            // whether a block is allowed without altering the list.
            bool canBlock = true;
            std::shared_ptr<Skill> slash = LoadSlash();
            slash->MutableStrike().SetDirection(MeleeDirection::Forward);
            slash->MutableOnHit().Add(std::make_unique<Testing::NoteInstruction>(&effects, "hit"));
            slash->MutableCanBlock().Add(std::make_unique<Testing::AnswerCondition>(&canBlock));
            auto shield = std::make_shared<Shield>();
            shield->MutableBlock().MutableInstructions().Add(std::make_unique<Testing::NoteInstruction>(&effects, "block"));
            shield->MutableBreak().MutableInstructions().Add(std::make_unique<Testing::NoteInstruction>(&effects, "break"));
            auto buckler = std::make_shared<MeleeWeapon>();
            buckler->SetShield(shield);
            // The hit effect turns by the blow's world direction, whichever way the victim faces.
            Engine::GameObject& spark = scene.CreateGameObject("Spark");
            // The original is only a template and stays inactive, so an active root object with
            // its name must be a copy spawned by a hit.
            spark.SetActive(false);
            slash->MutableEffects().SetHitEffect(Common::GetGameObjectInstance::Create(&spark));
            float x = 0.0f;
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                x += 10.0f;
                const Engine::Vector3 at(x, 0.0f, 0.0f);
                effects.clear();
                canBlock = c.canBlock;
                Characters::Character& hero = MakeHero(slash, at);
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                Engine::GameObject& object = MakeVictim("Victim", at);
                object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(c.victimYaw), Engine::Vector3(0.0f, 1.0f, 0.0f)));
                Characters::Character& victim = object.AddComponent<Characters::Character>();
                if (c.shielded)
                {
                    Equip(victim, buckler);
                    victim.Combat().SetCurrentDefense(10.0f);
                }
                Step();
                if (c.shielded) { ASSERT_TRUE(victim.Combat().Guard().Raise()); }
                // 32 frames are 0.5 s, and the strike begins a further 0.2 s later. By then the
                // guard is too old to parry, so a shield that answers has to block or break.
                Step(32);

                stance.PlaySkill(weapon, slash, nullptr);
                const float start = Engine::Time::GameTime();
                StepTo(start + 0.375f);
                EXPECT_EQ(effects, c.expected);
                const bool hit = std::find(c.expected.begin(), c.expected.end(), "hit(Hero,Victim)") != c.expected.end();
                size_t sparks = 0;
                for (Engine::GameObject* root : scene.Roots())
                {
                    // Skips the template itself, inactive objects and whatever isn't a spark; the
                    // copies are recognised by the template's name within their own.
                    if (root == &spark || !root->ActiveSelf() || root->Name().find("Spark") == std::string::npos) continue;
                    ++sparks;
                    // Turns the forward axis by the spark's world rotation. The blow runs along
                    // +z, so a spark facing back along it points to -z whether the victim was
                    // turned by 0, 90 or 180 degrees.
                    const Engine::Vector3 facing = root->GetTransform().Rotation() * Engine::Math::Forward();
                    EXPECT_NEAR(glm::distance(facing, Engine::Vector3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-5f)
                        << "the effect faces back along the hero's forward blow";
                }
                if (hit) { EXPECT_GT(sparks, 0u); }
                if (!c.shielded)
                {
                    const Engine::Vector3 local = victim.Combat().RequestStance<MeleeStance>().Attacks().ReactionInput().Direction;
                    EXPECT_NEAR(glm::distance(local, c.reaction), 0.0f, 1e-5f);
                }
            }
        }

        // Hero and target are both moved from where they stand to the clip's end points, with
        // their root motion withheld meanwhile. One pass lets the window run out and the other
        // cancels inside it; both must end with root motion allowed again for the two characters.
        TEST_F(AttackSkillTest, AWarpCarriesBothFromTheirPosesAtItsFirstUpdateToItsEndInOneLastStep)
        {
            for (const bool interrupted : {false, true})
            {
                SCOPED_TRACE(interrupted ? "cut short" : "whole");
                std::shared_ptr<Skill> slash = LoadSlash();
                slash->SetMotion(MeleeMotion::MotionWarp);
                ClipMeleeMotionWarping* clip = slash->MeleeSequenceRun().GetTrack<TrackMeleeMotionWarping>()->GetClip(0);
                ASSERT_NE(clip, nullptr);
                // With linear easing the distance covered is proportional to the elapsed time,
                // which is what lets the position after one frame be worked out below.
                clip->SetEasing(Easing::Linear);
                clip->SetSelf(Common::GetLocationPosition::Create(Common::GetPositionVector3::Create({0.0f, 0.0f, 4.0f})));
                clip->SetTarget(Common::GetLocationPosition::Create(Common::GetPositionVector3::Create({0.0f, 0.0f, 8.0f})));
                Characters::Character& hero = MakeHero(slash, Engine::Vector3(0.0f));
                // Moved after MakeHero and before the attack, so the warp has to start from z = 1,
                // the pose at its first update, and not from where the hero was created.
                hero.GetGameObject().GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 1.0f));
                Characters::Character& foe = MakeCharacter("Foe");
                foe.GetGameObject().GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 6.0f));
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                auto& state = static_cast<AttackSkill&>(stance.Attacks().StateSkill());
                Step();

                // The window is the first 0.3 of a 0.8 s attack: elapsed 0 to 0.24 s.
                stance.PlaySkill(weapon, slash, &foe.GetGameObject());
                const float start = Engine::Time::GameTime();
                Step();
                // The flag is true while the start is still to be made, so false means that the
                // first update has taken the poses; FinishWarping below reads the same way for the
                // last step.
                EXPECT_FALSE(state.StartWarping()) << "the poses are taken at the first update inside the window";
                EXPECT_FALSE(hero.Motion().RootMotionPosition());
                EXPECT_FALSE(foe.Motion().RootMotionPosition());
                Step();
                // The first update's step, applied by the next frame's move.
                const float w = (1.0f / 64.0f) / 0.24f;
                // w is 0.015625 / 0.24, about 0.065. The hero covers 3 m from z = 1 to 4 and
                // should be near 1.195; the foe covers 2 m from 6 to 8 and should be near 6.130.
                EXPECT_NEAR(hero.GetGameObject().GetTransform().Position().z, 1.0f + 3.0f * w, 1e-4f);
                EXPECT_NEAR(foe.GetGameObject().GetTransform().Position().z, 6.0f + 2.0f * w, 1e-4f);
                if (interrupted)
                {
                    // The cancel comes long before the window's end, so the last warp step never
                    // runs and stopping the attack has to give root motion back to both characters
                    // by itself.
                    stance.ForceCancel();
                    EXPECT_TRUE(hero.Motion().RootMotionPosition());
                    EXPECT_TRUE(foe.Motion().RootMotionPosition()) << "the held target is let go with the attacker";
                    EXPECT_TRUE(foe.Motion().RootMotionRotation());
                    continue;
                }
                // Frame 15 is at 0.234 s, inside the window, and frame 16 at 0.25 s is the first
                // beyond it. That update sets the full distance and the next frame's move applies
                // it, hence the extra Step before the positions are compared.
                StepTo(start + 0.25f);
                EXPECT_FALSE(state.FinishWarping()) << "the first update after the window makes the last step";
                Step();
                EXPECT_NEAR(hero.GetGameObject().GetTransform().Position().z, 4.0f, 1e-5f);
                EXPECT_NEAR(foe.GetGameObject().GetTransform().Position().z, 8.0f, 1e-5f);
                EXPECT_TRUE(hero.Motion().RootMotionPosition()) << "later updates only allow root motion again";
                EXPECT_TRUE(foe.Motion().RootMotionPosition());
                // The attack would run on to 0.6 s, so it is stopped here before the next pass
                // builds its own characters.
                stance.ForceCancel();
            }
        }

        // The target reacts without being struck, and only if the skill both warps and has a sync
        // reaction; the other two cases each take away one of these conditions.
        TEST_F(AttackSkillTest, OnlyAWarpedSkillWithASyncReactionMakesItsTargetReactAsItBegins)
        {
            struct Case
            {
                MeleeMotion motion;
                bool sync;
                bool reacts;
            };
            const Case cases[] = {{MeleeMotion::MotionWarp, true, true},
                                  {MeleeMotion::MotionWarp, false, false},
                                  {MeleeMotion::RootMotion, true, false}};
            std::shared_ptr<Characters::Reaction> held = MakeReaction(1.0f, 1.0f, 0.1f);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(Engine::EnumToString(c.motion)) + (c.sync ? " with sync" : ""));
                std::shared_ptr<Skill> slash = LoadSlash();
                slash->SetMotion(c.motion);
                // The skill is shared between cases, so the reaction is cleared explicitly in the
                // case without sync, or the one set before it would remain.
                slash->SetSyncReaction(c.sync ? held : nullptr);
                slash->SetPower(Common::PropertyGetDecimal(3.0));
                Characters::Character& hero = MakeCharacter("Hero");
                Characters::Character& foe = MakeCharacter("Foe");
                MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
                Step();

                // No frame runs between this call and the checks, so the target's reaction must
                // have begun inside PlaySkill.
                stance.PlaySkill(nullptr, slash, &foe.GetGameObject());
                MeleeStance& foeStance = foe.Combat().RequestStance<MeleeStance>();
                const Melee::Attacks& attacks = foeStance.Attacks();
                EXPECT_EQ(attacks.Current() == &attacks.StateReaction(), c.reacts);
                if (c.reacts)
                {
                    EXPECT_EQ(attacks.ReactionAsset(), held);
                    // No blow was dealt, so there is no direction to react to and it stays zero,
                    // while the skill's power of 3 is still passed on.
                    EXPECT_EQ(attacks.ReactionInput().Direction, Engine::Vector3(0.0f));
                    EXPECT_EQ(attacks.ReactionInput().Power, 3.0f);
                    EXPECT_EQ(foeStance.Args().Target(), &hero.GetGameObject()) << "it reacts to the attacker";
                }
                stance.ForceCancel();
            }
        }

        // Attack phases, the input buffer and the shield's parry time must all follow the
        // character's own time mode. With game time stopped, any of them still reading the scaled
        // clock would stand still and fail one of the checks.
        TEST_F(AttackSkillTest, ACharacterOnUnscaledTimeFightsOnWhileGameTimeStands)
        {
            // Restored however the test ends: the time scale is the engine's, shared by every test.
            struct RestoreScale
            {
                // Runs when the scope is left, including the early return that a failed ASSERT
                // makes.
                ~RestoreScale() { Engine::Time::SetTimeScale(1.0f); }
            } restore;
            std::shared_ptr<Skill> heavy = assets.Load<Skill>("Melee/Skills/HeavySlash.json");
            Characters::Character& hero = MakeCharacter("Hero");
            hero.SetTimeMode(Engine::TimeMode::UnscaledTime);
            MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
            auto shield = std::make_shared<Shield>();
            auto buckler = std::make_shared<MeleeWeapon>();
            buckler->SetShield(shield);
            Characters::Character& guard = MakeCharacter("Guard");
            // The guard's time mode matters as well, since how long ago the shield was raised
            // decides between parry and block.
            guard.SetTimeMode(Engine::TimeMode::UnscaledTime);
            Equip(guard, buckler);
            Step();
            // Set to zero only after the setup frame. Game time no longer moves from here, so the
            // test counts frames instead of waiting for a game time with StepTo.
            Engine::Time::SetTimeScale(0.0f);

            // The heavy slash's anticipation outlasts the buffer window: the press waits, then expires.
            stance.PlaySkill(nullptr, heavy, nullptr);
            stance.InputExecute(MeleeKey::A);
            ASSERT_TRUE(guard.Combat().Guard().Raise());
            // Asks the shield directly, with no strike involved. Defense is refilled before each
            // question so that an earlier answer can't influence the next. The direction -z is a
            // blow running into the guard's front, as seen in its own space.
            const auto judge = [&] {
                guard.Combat().SetCurrentDefense(10.0f);
                return shield->CanDefend(guard, Common::Args(&hero.GetGameObject(), &guard.GetGameObject()), {{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, 1.0f}).Verdict;
            };
            Step(8);
            EXPECT_EQ(judge(), Characters::DefenseVerdict::Parry) << "0.125 s after raising";
            // 8 + 16 frames make 0.375 s since the press and the raise: the press is still queued,
            // but the guard no longer parries. The next 16 bring it to 0.625 s, by which time the
            // press has expired.
            Step(16);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Anticipation);
            EXPECT_TRUE(stance.Input().HasExecuteInQueue()) << "0.375 s after the press";
            EXPECT_EQ(judge(), Characters::DefenseVerdict::Block) << "0.375 s after raising";
            Step(16);
            EXPECT_FALSE(stance.Input().HasExecuteInQueue()) << "0.625 s after the press";
            // 104 frames in all, or 1.625 s on the unscaled clock, enough for the heavy slash to
            // have ended.
            Step(64);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None) << "the attack ends on the unscaled clock";
        }

        // The hit list empties the hits buffer while its own victim is being dispatched. The
        // victim is added after the list has run, so it stays in the buffer. Added before, it
        // would be wiped out and struck again on each following frame of the strike.
        TEST_F(AttackSkillTest, AHitListThatResetsTheHitsStillStrikesItsVictimOncePerReset)
        {
            std::vector<std::string> effects;
            std::shared_ptr<Skill> slash = LoadSlash();
            Characters::Character& hero = MakeHero(slash, Engine::Vector3(0.0f));
            MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
            // "Reset Skill Hits" in the skill's own hit list.
            slash->MutableOnHit().Add(std::make_unique<Testing::NoteInstruction>(&effects, "hit", [&stance] { stance.ResetHitsBuffer(); }));
            Engine::GameObject& victim = MakeVictim("Victim", Engine::Vector3(0.0f));
            // A plain object without CanHit would get the command but not the hit list, and the
            // reset would never run.
            victim.AddComponent<CanHit>();
            Step();

            stance.PlaySkill(weapon, slash, nullptr);
            const float start = Engine::Time::GameTime();
            // Frame 24, about a dozen frames into the strike: enough for repeated hits to show up
            // as more than one note.
            StepTo(start + 0.375f);
            ASSERT_EQ(stance.CurrentPhase(), MeleePhase::Strike);
            EXPECT_EQ(effects.size(), 1u) << "the victim joins the hits after its effects, so the reset comes before it";
            EXPECT_TRUE(static_cast<AttackSkill&>(stance.Attacks().StateSkill()).HasHit(victim.InstanceId()));
        }
    }
}
