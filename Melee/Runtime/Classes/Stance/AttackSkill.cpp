/*
 * Drives one skill from start to end: it moves the attacker, sweeps the strikers during the strike
 * and settles each hit with the victim's defense. Updates compare the phase with the last one
 * seen, begin or stop the strikers on a change and sweep while the strike lasts. Sweep gathers
 * hits, Dispatch settles them, and later sweeps pass over objects in the hits buffer. Scene code
 * run on the way may end or restart the attack, so several methods take the Cancel token first and
 * ask IsAttack before going on.
 */
#include "Melee/Runtime/Classes/Stance/AttackSkill.h"

#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Components/CanHit.h"
#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/Character.h"
#include "Framework/Combat/Combat.h"
#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Shield.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"

#include <algorithm>
#include <string>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        constexpr const char* COMMAND_ON_MELEE_HIT = "on-melee-hit";

        // Climbs the parents and compares pointers, so the root itself counts and a null object
        // answers false. Sweep uses it to keep attackers from hitting themselves or anything
        // parented to them.
        bool IsSelfOrDescendant(const Engine::GameObject* object, const Engine::GameObject* root)
        {
            for (const Engine::GameObject* node = object; node; node = node->Parent())
                if (node == root) return true;
            return false;
        }

        // The blow's direction in world space, from the attacker's own axes.
        Engine::Vector3 StrikeDirection(MeleeDirection direction, const Engine::Transform& attacker)
        {
            switch (direction)
            {
                // A blow without direction travels on as a zero vector, for which
                // SkillEffects::GetRotation answers the identity.
                case MeleeDirection::None: return Engine::Vector3(0.0f);
                case MeleeDirection::Left: return attacker.Left();
                case MeleeDirection::Right: return attacker.Right();
                case MeleeDirection::Forward: return attacker.Forward();
                case MeleeDirection::Backwards: return attacker.Back();
                case MeleeDirection::Upwards: return attacker.Up();
                case MeleeDirection::Downwards: return attacker.Down();
            }
            throw Engine::ArgumentOutOfRange("direction", "Unknown melee direction " + std::to_string(static_cast<int32_t>(direction)));
        }
    }

    std::unique_ptr<TAttackSkill> AttackSkill::Create(Melee::Attacks& attacks)
    {
        return std::make_unique<AttackSkill>(attacks);
    }

    void AttackSkill::WhenEnter(Characters::TStateMachine& stateMachine)
    {
        TAttackSkill::WhenEnter(stateMachine);
        // What an earlier attack left behind is reset before RunSkill, because the attack may
        // already have ended when that call returns.
        m_PreviousPhase = NO_PHASE;
        m_HitsBuffer.clear();
        m_Strikers.clear();
        // Both flags true means that no warp has begun. The first falls when the start poses are
        // recorded, the second with the final step, so false and true together mean a warp in
        // progress.
        m_StartWarping = true;
        m_FinishWarping = true;
        Prepare();
        // Taken before the skill runs, so that the check after SyncReaction can tell this attack
        // from one started in the meantime.
        const std::shared_ptr<CancelMeleeSequence> cancel = Cancel();
        if (!RunSkill()) return;
        SyncReaction();
        if (IsAttack(cancel)) EventAnticipation.Invoke();
    }

    // Makes the target play the reaction paired with a warping skill, through the target's own
    // melee stance. The input has a zero direction because no blow has landed yet. Other motions,
    // a skill without such a reaction and a target without a character are passed over.
    void AttackSkill::SyncReaction()
    {
        const std::shared_ptr<Skill> skill = ComboSkill();
        if (!skill || skill->Motion() != MeleeMotion::MotionWarp || !skill->SyncReaction()) return;
        Characters::Character* target = TargetCharacter();
        if (!target) return;
        const Common::Args args = Args();
        const Characters::HitReactionInput input{Engine::Vector3(0.0f), skill->GetPower(args)};
        std::shared_ptr<Characters::IReaction> reaction = skill->SyncReaction();
        target->Combat().RequestStance<Melee::MeleeStance>().Attacks().ToReact(&GetCharacter().GetGameObject(),
                                                                               std::move(reaction), input);
    }

    void AttackSkill::WhenExit(Characters::TStateMachine& stateMachine)
    {
        TAttackSkill::WhenExit(stateMachine);
        // An attack can end in the middle of its strike, so the strikers are stopped here too.
        // Before the strike the list is empty; after a recovery they are stopped a second time,
        // which Striker::OnStop has to bear.
        StopStrikers();
        AllowRootMotion(&GetCharacter());
        // A warp that began and was cut short before its final step leaves the target held too.
        if (!m_StartWarping && m_FinishWarping) AllowRootMotion(TargetCharacter());
        m_FinishWarping = false;
        Finish();
    }

    // Looked up again on each call; null when there is no target or it has no character, so
    // callers check.
    Characters::Character* AttackSkill::TargetCharacter() const
    {
        Engine::GameObject* target = Args().Target();
        return target ? target->GetComponent<Characters::Character>() : nullptr;
    }

    void AttackSkill::AllowRootMotion(Characters::Character* character)
    {
        if (!character) return;
        character->Motion().SetRootMotionPosition(true);
        character->Motion().SetRootMotionRotation(true);
    }

    void AttackSkill::WhenUpdate(Characters::TStateMachine& stateMachine)
    {
        // The framework state's update; the timed state's own walk is replaced by this one.
        TAttackSkill::WhenUpdate(stateMachine);
        UpdateMotion(ElapsedRatio());

        const MeleePhase phase = Phase();
        // Work repeated within a phase: a strike sweeps again, and recovery alone goes on to the
        // input check at the end.
        if (phase == m_PreviousPhase)
        {
            if (phase == MeleePhase::Strike) Sweep();
            if (phase != MeleePhase::Recovery) return;
        }
        else
        {
            m_PreviousPhase = phase;
            switch (phase)
            {
                case MeleePhase::None: Attacks().ToNone(); return;
                case MeleePhase::Strike:
                    // The first sweep belongs to the same update as the begin, unless the begin
                    // ended the attack.
                    if (EnterStrike()) Sweep();
                    return;
                case MeleePhase::Recovery:
                {
                    // EnterRecovery invokes an event that may end this attack, and input must not
                    // then be read on its behalf.
                    const std::shared_ptr<CancelMeleeSequence> cancel = Cancel();
                    EnterRecovery();
                    if (!IsAttack(cancel)) return;
                    break;
                }
                default: return;
            }
        }
        if (CanCancel()) ReadInputFromCombo();
    }

    // Applies the skill's motion at elapsed ratio t, before the phase is looked at. With
    // RootMotion the skill is asked anew each time, so position and rotation can be switched
    // separately and for only part of the attack.
    void AttackSkill::UpdateMotion(float t)
    {
        const Skill* skill = ComboSkill().get();
        if (!skill) return;
        Characters::Character& character = GetCharacter();
        switch (skill->Motion())
        {
            case MeleeMotion::None: return;
            case MeleeMotion::RootMotion:
                character.Motion().SetRootMotionPosition(skill->CanUseRootMotionPosition(t, Speed()));
                character.Motion().SetRootMotionRotation(skill->CanUseRootMotionRotation(t, Speed()));
                return;
            case MeleeMotion::MotionWarp: WarpStep(t); return;
        }
        throw Engine::ArgumentOutOfRange("motion", "Unknown melee motion " + std::to_string(static_cast<int32_t>(skill->Motion())));
    }

    // Moves attacker and target through the warp window; a ratio below 0 means outside it. Ratios
    // of -1, 0.1, 0.6, -1 and -1 give, in turn: root motion allowed, start poses recorded and a
    // first step, another step, the final step at 1, root motion allowed again.
    void AttackSkill::WarpStep(float t)
    {
        const std::shared_ptr<Skill> skill = ComboSkill();
        const Common::Args args = Args();
        float w = skill->MotionWarpingRatio(t, Speed(), args);
        Characters::Character& self = GetCharacter();
        Characters::Character* target = TargetCharacter();
        if (w < 0.0f)
        {
            if (m_StartWarping || !m_FinishWarping)
            {
                AllowRootMotion(target);
                AllowRootMotion(&self);
                return;
            }
            // The window has just been left: one final step to the end pose.
            m_FinishWarping = false;
            // The last ratio seen inside the window may have been 0.9, which would leave both
            // characters short of their end poses.
            w = 1.0f;
        }
        else if (m_StartWarping)
        {
            const Engine::Transform& own = self.GetGameObject().GetTransform();
            // Recorded once, so each later step blends from the same start and the result follows
            // from the ratio, not from the number of updates.
            m_StartLocationSelf = Common::Location(own.Position(), own.Rotation());
            Engine::Vector3 position(0.0f);
            Engine::Quaternion rotation = Engine::Math::Identity();
            if (target)
            {
                position = target->GetGameObject().GetTransform().Position();
                rotation = target->GetGameObject().GetTransform().Rotation();
            }
            else if (Engine::GameObject* object = args.Target())
            {
                // A target without a character gives only its position, and WarpLocation will not
                // move it.
                position = object->GetTransform().Position();
            }
            m_StartLocationTarget = Common::Location(position, rotation);
            if (const ClipMeleeMotionWarping* clip = skill->GetMotionWarp())
            {
                m_WarpEasing = clip->Easing();
                m_WarpLocationSelf = clip->GetLocationSelf(args);
                m_WarpLocationTarget = clip->GetLocationTarget(args);
            }
            else
            {
                m_WarpEasing = Easing::Linear;
                m_WarpLocationSelf = Common::Location();
                m_WarpLocationTarget = Common::Location();
            }
            m_StartWarping = false;
        }
        const float e = Ease(m_WarpEasing, 0.0f, 1.0f, w);
        WarpLocation(&self, m_StartLocationSelf, m_WarpLocationSelf, e);
        WarpLocation(target, m_StartLocationTarget, m_WarpLocationTarget, e);
    }

    // Puts a character at the blend of start and warp. Position and rotation are handled
    // separately: a part that the warp lacks is left alone, together with its root motion.
    void AttackSkill::WarpLocation(Characters::Character* character, const Common::Location& start,
                                   const Common::Location& warp, float ratio)
    {
        if (!character) return;
        // An easing may run past its ends; 1.1 is taken as 1, so the end pose is not overshot.
        const float r = std::clamp(ratio, 0.0f, 1.0f);
        Characters::MotionDriver& motion = character->Motion();
        const Engine::Transform& transform = character->GetGameObject().GetTransform();
        if (warp.HasPosition())
        {
            // Root motion would otherwise add its own displacement to that of the warp.
            motion.SetRootMotionPosition(false);
            const Engine::Vector3 from = start.GetPosition(transform.Position());
            // AddPosition takes a displacement, so the current position is subtracted. From x = 0
            // to x = 4 at ratio 0.5 the goal is 2, and a character standing at 1.5 is moved by
            // 0.5.
            motion.AddPosition(Engine::Math::Lerp(from, *warp.Position(), r) - transform.Position());
        }
        if (warp.HasRotation())
        {
            motion.SetRootMotionRotation(false);
            const Engine::Quaternion from = start.GetRotation(transform.Rotation());
            motion.SetRotation(glm::slerp(from, *warp.Rotation(), r));
        }
    }

    // Starts the strike in order: the skill's own effects, the gesture speed, the choice of
    // strikers, their begin and the event. Answers false when one of these ended the attack, which
    // tells the caller not to sweep.
    bool AttackSkill::EnterStrike()
    {
        // Held: the strike sound and the strikers' begin run scene code that may end this attack.
        const std::shared_ptr<Skill> skill = ComboSkill();
        const std::shared_ptr<CancelMeleeSequence> cancel = Cancel();
        Characters::Character& character = GetCharacter();
        skill->OnStrike(Args());
        if (!IsAttack(cancel)) return false;
        character.Gestures().SetSpeed(skill->Animation().get(), Speed().Strike());

        WalkLease lease(*this);
        // Without a weapon nothing is collected, and the list stays as WhenEnter emptied it.
        if (const std::shared_ptr<MeleeWeapon>& weapon = Attacks().Weapon())
        {
            m_Strikers.clear();
            Engine::GameObject* model = character.Combat().GetModel(weapon.get());
            // Strikers are searched for below the weapon's model or, when there is none, below the
            // whole character.
            Engine::GameObject* root = model ? model : &character.GetGameObject();
            std::vector<Striker*>& found = lease.Buffers.Found;
            root->GetComponentsInChildren(found);
            for (Striker* striker : found)
                if (skill->Strike().UseStriker(striker->IdText())) m_Strikers.emplace_back(striker);
        }
        // Copied: a striker's begin may run scene code that changes the list's owner.
        for (const Engine::Ref<Striker>& ref : CopyStrikers(lease))
            if (Striker* striker = ref.Get()) striker->OnBegin(&character, skill);
        EventStrike.Invoke();
        return IsAttack(cancel);
    }

    void AttackSkill::EnterRecovery()
    {
        const std::shared_ptr<Skill> skill = ComboSkill();
        GetCharacter().Gestures().SetSpeed(skill->Animation().get(), Speed().Recovery());
        // Stopped before the event, so its listeners run when the strikers have already been told.
        StopStrikers();
        EventRecovery.Invoke();
    }

    void AttackSkill::StopStrikers()
    {
        WalkLease lease(*this);
        for (const Engine::Ref<Striker>& ref : CopyStrikers(lease))
            if (Striker* striker = ref.Get()) striker->OnStop();
    }

    // Borrows a set of scratch buffers for one walk over the strikers. The depth counts the walks
    // under way: one started by scene code inside another takes the next set and leaves the outer
    // walk's vectors untouched.
    AttackSkill::WalkLease::WalkLease(AttackSkill& state)
        : Buffers([&state]() -> WalkBuffers& {
              // The first walk makes set 0, a walk nested in it makes set 1, and later walks at
              // those depths reuse them. Each set sits behind its own pointer, so growing the
              // outer vector does not move a set that is still in use.
              if (state.m_WalkDepth == state.m_WalkBuffers.size())
                  state.m_WalkBuffers.push_back(std::make_unique<WalkBuffers>());
              return *state.m_WalkBuffers[state.m_WalkDepth];
          }()),
          m_Depth(state.m_WalkDepth)
    {
        ++m_Depth;
    }

    AttackSkill::WalkLease::~WalkLease()
    {
        // Clearing drops the contents but keeps the capacity for the next walk. Leases must end in
        // the reverse order of their start, as scoped locals do, since the depth is also the
        // index.
        Buffers.Strikers.clear();
        Buffers.Frame.clear();
        Buffers.Found.clear();
        --m_Depth;
    }

    // The returned list belongs to the lease and must not be used after it ends.
    std::vector<Engine::Ref<Striker>>& AttackSkill::CopyStrikers(WalkLease& lease) const
    {
        lease.Buffers.Strikers.assign(m_Strikers.begin(), m_Strikers.end());
        return lease.Buffers.Strikers;
    }

    // Works in two passes: all strikers are updated and their hits gathered first, then the hits
    // are dispatched. Scene code run by a blow therefore cannot disturb the gathering.
    void AttackSkill::Sweep()
    {
        const std::shared_ptr<Skill> skill = ComboSkill();
        Engine::GameObject* self = &GetCharacter().GetGameObject();
        // A stored count of 0 or less still sweeps in one step.
        const int32_t predictions = std::max(skill->Strike().Predictions(), 1);

        const std::shared_ptr<CancelMeleeSequence> cancel = Cancel();
        WalkLease lease(*this);
        std::vector<StrikeOutput>& frame = lease.Buffers.Frame;
        for (const Engine::Ref<Striker>& ref : CopyStrikers(lease))
        {
            Striker* striker = ref.Get();
            if (!striker) continue;
            for (const StrikeOutput& output : striker->OnUpdate(predictions))
            {
                Engine::GameObject* object = output.HitObject();
                if (!object || IsSelfOrDescendant(object, self)) continue;
                if (HasHit(object->InstanceId())) continue;
                // Equal outputs from two strikers in one frame are settled once; the hits buffer
                // cannot catch them, as it is filled only during dispatch.
                if (std::find(frame.begin(), frame.end(), output) != frame.end()) continue;
                frame.push_back(output);
            }
        }
        for (const StrikeOutput& output : frame)
        {
            Dispatch(output);
            // A blow may end the attack (a parry that staggers the attacker, a trigger that cancels
            // it, a skill played from a hit list): what the frame still holds belongs to no attack.
            if (!IsAttack(cancel)) return;
        }
    }
    // Settles one hit, from the general to the particular: the skill's own condition, the trigger
    // command, objects without a living character, a dodge, invincibility and finally the defense.
    // The first step that decides the matter returns.
    void AttackSkill::Dispatch(const StrikeOutput& output)
    {
        Engine::GameObject* object = output.HitObject();
        if (!object) return;
        // Held here: the effects below run scene code, which may change the machine's skill or end
        // the attack.
        const std::shared_ptr<Skill> skill = ComboSkill();
        const std::shared_ptr<CancelMeleeSequence> cancel = Cancel();
        Characters::Character& attacker = GetCharacter();
        Engine::GameObject* self = &attacker.GetGameObject();
        const Engine::Ref<Engine::GameObject> target(object);
        // Read now, because the object may be destroyed before Remember needs its id.
        const int32_t id = object->InstanceId();
        const Common::Args args(self, object);
        // The object joins the hits buffer after its effects, and only while this attack still
        // plays: a restarted attack has a buffer of its own.
        struct Remember
        {
            AttackSkill& State;
            const std::shared_ptr<CancelMeleeSequence>& Cancel;
            int32_t Id;
            ~Remember()
            {
                // Runs on each way out below, so an object that was refused, dodged or was
                // invincible is remembered as well and is not tried again in this attack.
                if (State.IsAttack(Cancel) && !State.HasHit(Id)) State.m_HitsBuffer.push_back(Id);
            }
        } remember{*this, cancel, id};
        if (!skill->CanHit(args)) return;

        const VisualScripting::TriggerCommand command(COMMAND_ON_MELEE_HIT, self);
        // Sent before the victim's state is looked at, so a blow that is later dodged or blocked
        // still reaches the object's triggers.
        VisualScripting::Trigger::SendCommand(object, command);
        // A trigger's instructions may have destroyed the object.
        object = target.Get();
        if (!object) return;

        const Engine::Vector3 world = StrikeDirection(skill->Strike().Direction(), self->GetTransform());
        // Defense and reaction work in the victim's space. For an attacker facing (0, 0, 1) and a
        // victim facing it, a forward blow is (0, 0, -1) here, while OnHit still gets the world
        // direction.
        const Engine::Vector3 local = object->GetTransform().InverseTransformDirection(world);
        const Engine::Vector3 point = output.Point();
        const float power = skill->GetPower(args);
        const Characters::DefenseInput defense{local, point, power};
        const Characters::HitReactionInput reaction{local, power};

        Characters::Character* victim = object->GetComponent<Characters::Character>();
        // Without a living character there is no defense or reaction; such an object takes the hit
        // only if its CanHit component allows it.
        if (!victim || victim->IsDead())
        {
            const CanHit* canHit = object->GetComponent<CanHit>();
            if (canHit && canHit->AllowHits(&attacker)) skill->OnHit(args, point, world);
            return;
        }
        // Asked before invincibility, so a victim that is both dodging and invincible still gets
        // its OnDodge.
        if (victim->Dash().IsDodge())
        {
            victim->Dash().OnDodge(args);
            return;
        }
        if (victim->Invincibility().IsInvincible()) return;

        Melee::MeleeStance& stance = victim->Combat().RequestStance<Melee::MeleeStance>();
        const bool canBlock = skill->CanBlock(args);
        const bool canParry = skill->CanParry(args);
        const Characters::BlockResult result = victim->Combat().Block(defense, args, canBlock, canParry);
        switch (result.Output.Verdict)
        {
            case Characters::DefenseVerdict::Block: skill->OnBlocked(args, reaction); break;
            case Characters::DefenseVerdict::Parry: skill->OnParried(args, reaction); break;
            case Characters::DefenseVerdict::None:
            // A broken guard lets the blow through, so the skill treats it as a plain hit; a
            // shield in the result still gives its own answer below.
            case Characters::DefenseVerdict::Break: skill->OnHit(args, point, world); break;
            default:
                throw Engine::ArgumentOutOfRange("verdict", "Unknown defense verdict " + std::to_string(static_cast<int32_t>(result.Output.Verdict)));
        }
        // The skill's side is settled above and the defender's here: a shield in the result
        // answers whatever the verdict, and the stance reacts only when there is none.
        if (result.Shield)
        {
            // Self and target trade places, because a shield response takes self as the holder and
            // target as the attacker.
            const Common::Args defender(object, self);
            result.Shield->OnDefend(defender, result.Output, reaction);
        }
        else
        {
            stance.Hit(attacker, reaction, *skill);
        }
    }
}
