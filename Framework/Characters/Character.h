#pragma once

#include "Framework/Characters/AnimationGestures.h"
#include "Framework/Characters/AnimationStates.h"
#include "Framework/Characters/BusyLimbs.h"
#include "Framework/Characters/CharacterRecord.h"
#include "Framework/Characters/Dash.h"
#include "Framework/Characters/Invincibility.h"
#include "Framework/Characters/MotionDriver.h"
#include "Framework/Combat/Combat.h"
#include "Framework/Combat/Reaction.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/RecordLog.h"
#include "Engine/Scene/Component.h"
#include "Engine/Time/Time.h"

#include <fmt/core.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
    class Archive;
    class Scene;
}

namespace Veltrane::Runtime::Characters
{
    // A character of the scene: the player or an opponent. It owns its motion driver, busy limbs,
    // animation state layers and gestures, dash, invincibility window and combat state for its whole
    // life, and runs before every other component (execution order -1).
    //
    // Update: due animation operations take effect and gestures advance, then the motion driver's
    // steps of the last frame move the transform. Late update: the combat update (Combat).
    // Enabling and disabling the character enables and disables every stance it holds.
    //
    // Stored fields: m_IsPlayer (false), m_TimeMode ("GameTime" or "UnscaledTime", GameTime),
    // m_IsDead (false), m_DefaultReaction (the reaction played when nothing else can, or none).
    class Character : public Engine::Component
    {
    public:
        static constexpr int32_t EXECUTION_ORDER = -1;

        Character();
        ~Character() override;

        int32_t ExecutionOrder() const override { return EXECUTION_ORDER; }

        // The player: the first active character flagged as the player, in creation order; when no
        // character has the flag, the character on the object tagged "Player" (the player shortcut of
        // the properties). Null when there is none. The scene defaults to the current one.
        static Character* Player(const Engine::Scene* scene = nullptr);

        bool IsPlayer() const { return m_IsPlayer; }
        void SetIsPlayer(bool isPlayer) { m_IsPlayer = isPlayer; }
        bool IsDead() const { return m_IsDead; }
        void SetIsDead(bool isDead) { m_IsDead = isDead; }

        // The character's clock: the current time of its time mode, constant within a frame.
        Engine::TimeMode TimeMode() const { return m_TimeMode; }
        void SetTimeMode(Engine::TimeMode mode) { m_TimeMode = mode; }
        float Time() const { return Engine::Time::Current(m_TimeMode); }
        float DeltaTime() const { return Engine::Time::Delta(m_TimeMode); }

        // Where the player pushes the character, in world space (zero without input). Input slots and
        // tests set it.
        const Engine::Vector3& InputDirection() const { return m_InputDirection; }
        void SetInputDirection(const Engine::Vector3& direction) { m_InputDirection = direction; }

        MotionDriver& Motion() { return m_Motion; }
        const MotionDriver& Motion() const { return m_Motion; }
        BusyLimbs& Busy() { return m_Busy; }
        const BusyLimbs& Busy() const { return m_Busy; }
        AnimationStates& States() { return m_States; }
        const AnimationStates& States() const { return m_States; }
        AnimationGestures& Gestures() { return m_Gestures; }
        const AnimationGestures& Gestures() const { return m_Gestures; }
        Characters::Dash& Dash() { return m_Dash; }
        const Characters::Dash& Dash() const { return m_Dash; }
        Characters::Invincibility& Invincibility() { return m_Invincibility; }
        const Characters::Invincibility& Invincibility() const { return m_Invincibility; }
        Characters::Combat& Combat() { return m_Combat; }
        const Characters::Combat& Combat() const { return m_Combat; }

        const std::shared_ptr<TReaction>& DefaultReaction() const { return m_DefaultReaction; }
        void SetDefaultReaction(std::shared_ptr<TReaction> reaction) { m_DefaultReaction = std::move(reaction); }

        // What the character was asked to do, oldest first ("State", "Gesture", "Dash"): the last
        // MAX_RECORDS only, so a character that fights for hours keeps its memory flat.
        static constexpr size_t MAX_RECORDS = 256;
        const Engine::RecordLog<CharacterRecord>& Records() const { return m_Records; }
        void Record(std::string_view category, std::string_view text);
        // Starts a record of `category` and answers its text, empty, to be written in place (it
        // reuses the storage of the record it replaces, so a warm character records without allocating).
        std::string& BeginRecord(std::string_view category);
        // A record of `category` whose text is formatted in place.
        template <class... TArgs>
        void RecordFormat(std::string_view category, fmt::format_string<TArgs...> format, TArgs&&... args)
        {
            fmt::format_to(std::back_inserter(BeginRecord(category)), format, std::forward<TArgs>(args)...);
        }
        void ClearRecords() { m_Records.clear(); }
        // The texts of one category, oldest first.
        std::vector<std::string> RecordTexts(const std::string& category) const;

        // Whether the character is enabled (between its OnEnable and OnDisable).
        bool IsCharacterEnabled() const { return m_IsCharacterEnabled; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void OnEnable() override;
        void OnDisable() override;
        void Update() override;
        void LateUpdate() override;
        void OnDestroy() override;

    private:
        bool m_IsPlayer = false;
        Engine::TimeMode m_TimeMode = Engine::TimeMode::GameTime;
        bool m_IsDead = false;
        std::shared_ptr<TReaction> m_DefaultReaction;

        bool m_IsCharacterEnabled = false;
        Engine::Vector3 m_InputDirection{0.0f};
        Engine::RecordLog<CharacterRecord> m_Records{MAX_RECORDS};

        MotionDriver m_Motion;
        BusyLimbs m_Busy;
        AnimationStates m_States;
        AnimationGestures m_Gestures;
        Characters::Dash m_Dash;
        Characters::Invincibility m_Invincibility;
        Characters::Combat m_Combat;
    };
}
