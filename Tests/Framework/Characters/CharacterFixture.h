#pragma once

#include "Framework/Characters/Character.h"
#include "Framework/Combat/Combat.h"
#include "Framework/Combat/Shield.h"
#include "Framework/Combat/Stance.h"
#include "Framework/Combat/Weapon.h"

#include "Engine/Core/IdString.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    class CharacterFixture : public ::testing::Test
    {
    protected:
        Character& MakeCharacter(const std::string& name = "Hero")
        {
            // The scene owns the object and its component; the reference dies with them.
            return scene.CreateGameObject(name).AddComponent<Character>();
        }

        void Step(int frames = 1)
        {
            // Each frame is stepped separately, since one long step would skip the per-frame
            // updates that tests count.
            for (int i = 0; i < frames; ++i) scene.Step(FRAME);
        }

        // Declared before the scene, so that what the scene's tear-down notes still has a place to go.
        std::vector<std::string> journal;
        Engine::Scene scene;
    };

    // A shield whose answers the test sets, writing each call into a journal.
    class FakeShield : public IShield
    {
    public:
        explicit FakeShield(std::string name = "Shield", int32_t priority = 1) : m_Name(std::move(name)), m_Priority(priority) {}

        int32_t Priority() const override { return m_Priority; }
        std::string Name() const override { return m_Name; }
        float GetDefense(const Common::Args&) const override
        {
            // This note comes from a const getter that has no other effect, so switching it on
            // changes the journal and nothing else.
            if (NoteDefense) Note("defense");
            return Defense;
        }
        float GetCooldown(const Common::Args&) const override { return Cooldown; }
        float GetRecovery(const Common::Args&) const override { return Recovery; }
        float GetAngle(const Common::Args&) const override { return 180.0f; }
        DefenseOutput CanDefend(Character&, const Common::Args&, const DefenseInput& input) override
        {
            Note("judge");
            // Works on a copy of the preset answer and fills in the point of the incoming hit. One
            // Answer can therefore serve many hits, and a Point set in it is overwritten.
            DefenseOutput output = Answer;
            output.Point = input.Point;
            return output;
        }
        void OnDefend(const Common::Args&, const DefenseOutput&, const HitReactionInput&) override { Note("defend"); }
        // The name is part of the text, which keeps two shields apart when they share a journal.
        void OnRaise(Character&) override { Note("raise " + m_Name); }
        void OnLower(Character&) override { Note("lower " + m_Name); }

        void Note(const std::string& what) const
        {
            if (Journal) Journal->push_back(what);
        }

        float Defense = 10.0f;
        float Cooldown = 1.0f;
        float Recovery = 1.0f;
        DefenseOutput Answer{true, {}, 0.5f, DefenseVerdict::Block};
        std::vector<std::string>* Journal = nullptr;
        // Reading the defence is noted only when asked: every combat update reads it.
        bool NoteDefense = false;

    private:
        std::string m_Name;
        int32_t m_Priority;
    };

    // A weapon made in code; its shield, munition and hooks are set by the test.
    class TestWeapon : public TWeapon
    {
    public:
        explicit TestWeapon(const std::string& id = {}) { SetId(Engine::IdString(id)); }

        std::shared_ptr<IShield> GetShield(const Common::Args&) const override { return Shield; }
        // Defined further down, because make_shared needs the complete TestMunition.
        std::shared_ptr<TMunition> CreateMunition() const override;

        std::shared_ptr<IShield> Shield;
        bool MakesMunition = false;
    };

    class TestMunition : public TMunition
    {
    public:
        // There are no fields of its own to carry over, so a new object is as good as a copy.
        std::unique_ptr<TMunition> Clone() const override { return std::make_unique<TestMunition>(); }
        std::string ToString() const override { return "test munition"; }
    };

    // Marked inline since it sits in a header: several test files may include it without defining
    // it twice.
    inline std::shared_ptr<TMunition> TestWeapon::CreateMunition() const
    {
        // Gives null unless the test asks for a munition, which lets a test cover the weapon
        // without one too.
        return MakesMunition ? std::make_shared<TestMunition>() : nullptr;
    }

    // A stance that writes its hooks into a journal.
    template <const char* NAME>
    class JournalStance : public TStance
    {
    public:
        // Every NAME makes its own class with its own static ID, so two stances can be told apart
        // by type as well as by id.
        static inline const Engine::IdString ID{NAME};

        Engine::IdString Id() const override { return ID; }
        void OnEnable(Character& character) override
        {
            // The base goes first, so the note means that the stance has been enabled, not that it
            // is about to be.
            TStance::OnEnable(character);
            Note("enable");
        }
        void OnDisable(Character& character) override
        {
            TStance::OnDisable(character);
            Note("disable");
        }
        void OnUpdate() override
        {
            Note("update");
            // Called after the note, so whatever the callback writes follows "update" in the
            // journal. An empty function is skipped, as calling one would throw.
            if (OnUpdated) OnUpdated();
        }

        void Note(const std::string& what)
        {
            if (Journal) Journal->push_back(std::string(NAME) + " " + what);
        }

        std::vector<std::string>* Journal = nullptr;
        std::function<void()> OnUpdated;
    };

    // A string literal cannot be a template argument, but a named array with static storage can.
    // Being inline, it is one object across all files, so StanceA is the same type everywhere.
    inline constexpr char STANCE_A[] = "A";
    inline constexpr char STANCE_B[] = "B";
    using StanceA = JournalStance<STANCE_A>;
    using StanceB = JournalStance<STANCE_B>;
}
