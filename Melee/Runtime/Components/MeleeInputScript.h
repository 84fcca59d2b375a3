#pragma once

#include "Melee/Runtime/Classes/Stance/MeleeKey.h"
#include "Melee/Runtime/Classes/Stance/MeleePhase.h"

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
    class TAttackState;

    // Drives the melee stance of the character on its object from a timeline of presses, standing in
    // for the melee input instructions in scenes, and writes what the stance does into the scene's
    // records (category "melee"): each press, each press the stance consumes, and each change of
    // attack state, combo item or phase, seen after the character's late update.
    //
    // Stored fields: m_Weapon (melee weapon or none: equipped at start), m_Target (scene object or
    // none: made the character's primary combat target at start), m_Timeline (presses, in order of
    // time: {m_Time (seconds on the character's clock), m_Key, m_Press ("Charge" or "Execute")}).
    // A press is made in the first update at or after its time.
    class MeleeInputScript : public Engine::Component
    {
    public:
        enum class Press : int32_t
        {
            Charge = 0,
            Execute = 1,
        };
        friend VELTRANE_ENUM(Press, {{Press::Charge, "Charge"}, {Press::Execute, "Execute"}})

        struct Entry
        {
            float m_Time = 0.0f;
            MeleeKey m_Key = MeleeKey::A;
            Press m_Press = Press::Execute;

            void Serialize(Engine::Archive& ar);
        };

        MeleeInputScript();
        ~MeleeInputScript() override;

        const std::vector<Entry>& Timeline() const { return m_Timeline; }
        void SetTimeline(std::vector<Entry> timeline) { m_Timeline = std::move(timeline); }
        void SetWeapon(std::shared_ptr<MeleeWeapon> weapon);
        // How many presses have been made.
        size_t Pressed() const { return m_Next; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void OnEnable() override;
        void OnDisable() override;
        void Start() override;
        void Update() override;
        void LateUpdate() override;

    private:
        Characters::Character* GetCharacter() const;
        MeleeStance* GetStance() const;
        void Record(const std::string& text) const;
        std::string Describe(const MeleeStance& stance) const;

        std::shared_ptr<MeleeWeapon> m_Weapon;
        Engine::Ref<Engine::GameObject> m_Target;
        std::vector<Entry> m_Timeline;

        size_t m_Next = 0;
        std::string m_LastState;
        Engine::EventToken m_ChargeToken = 0;
        Engine::EventToken m_ExecuteToken = 0;
    };
}
