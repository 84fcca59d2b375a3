#pragma once

#include "Melee/Runtime/Classes/Stance/MeleeKey.h"
#include "Melee/Runtime/Classes/Trail/Trail.h"

#include "Framework/Characters/Character.h"

#include "Engine/Events/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Enum.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    class MeleeStance;
    class MeleeWeapon;
    class Skill;
    class Striker;
}

namespace Arena
{
    // A scene driver of the arena, not a class of the game: it plays a timeline of melee commands on
    // the character of its object, as the melee instructions would from triggers, and writes what a
    // designer wants to see into the scene's records (category "melee"), one line per event: each
    // command, each press the stance consumes, each change of attack state, combo item or phase,
    // each block, parry and guard break of this character, the guard going up or down by other
    // means than its commands, and each trail of its strikers starting,
    // fading and going out.
    //
    // Stored fields: m_Weapon (melee weapon or none: equipped at start), m_Target (scene object or
    // none: made the character's primary combat target at start), m_Timeline (commands in order of
    // time: {m_Time (seconds on the character's clock), m_Key, m_Press, m_Skill (for "Skill")}).
    // A command runs in the first update at or after its time.
    class MeleeInputScript : public Engine::Component
    {
    public:
        enum class Press : int32_t
        {
            Charge = 0,
            Execute = 1,
            // Raises and lowers the guard.
            Guard = 2,
            Lower = 3,
            // Plays m_Skill with the equipped weapon at the target, outside the combos.
            Skill = 4,
        };
        friend VELTRANE_ENUM(Press, {{Press::Charge, "Charge"},
                                     {Press::Execute, "Execute"},
                                     {Press::Guard, "Guard"},
                                     {Press::Lower, "Lower"},
                                     {Press::Skill, "Skill"}})

        struct Entry
        {
            float m_Time = 0.0f;
            Veltrane::Runtime::Melee::MeleeKey m_Key = Veltrane::Runtime::Melee::MeleeKey::A;
            Press m_Press = Press::Execute;
            std::shared_ptr<Veltrane::Runtime::Melee::Skill> m_Skill;

            void Serialize(Engine::Archive& ar);
        };

        MeleeInputScript();
        ~MeleeInputScript() override;

        const std::vector<Entry>& Timeline() const { return m_Timeline; }
        void SetTimeline(std::vector<Entry> timeline) { m_Timeline = std::move(timeline); }
        void SetWeapon(std::shared_ptr<Veltrane::Runtime::Melee::MeleeWeapon> weapon);
        // How many commands have run.
        size_t Pressed() const { return m_Next; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void OnEnable() override;
        void OnDisable() override;
        void Start() override;
        void Update() override;
        void LateUpdate() override;

    private:
        // What the driver last saw of one striker's trail.
        struct TrailSeen
        {
            Engine::Ref<Veltrane::Runtime::Melee::Striker> Striker;
            Veltrane::Runtime::Melee::Trail::State State = Veltrane::Runtime::Melee::Trail::State::Inactive;
            int64_t Draws = 0;
        };

        Veltrane::Runtime::Characters::Character* GetCharacter() const;
        Veltrane::Runtime::Melee::MeleeStance* GetStance() const;
        void Record(const std::string& text) const;
        std::string Describe(const Veltrane::Runtime::Melee::MeleeStance& stance) const;
        void Run(const Entry& entry, Veltrane::Runtime::Characters::Character& character,
                 Veltrane::Runtime::Melee::MeleeStance& stance);
        void WatchDefence(const Veltrane::Runtime::Characters::Character& character);
        void WatchTrails();

        std::shared_ptr<Veltrane::Runtime::Melee::MeleeWeapon> m_Weapon;
        Engine::Ref<Engine::GameObject> m_Target;
        std::vector<Entry> m_Timeline;

        size_t m_Next = 0;
        std::string m_LastState;
        float m_LastBlock = 0.0f;
        float m_LastParry = 0.0f;
        float m_LastBreak = 0.0f;
        // The guard as last written: raised or lowered by something other than this driver's
        // commands (an instruction of a graph, say), it gets a line of its own.
        bool m_Guard = false;
        std::vector<TrailSeen> m_Trails;
        Engine::EventToken m_ChargeToken = 0;
        Engine::EventToken m_ExecuteToken = 0;
    };
}
