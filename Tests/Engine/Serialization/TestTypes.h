/*
 * Declares the types that the serialization tests write and read, from one struct with many field
 * kinds to polymorphic shapes and assets that refer to each other. Each type names its fields in a
 * Serialize method, and the defaults given here are what a field keeps when the input omits it.
 * Tests rely on those defaults, so changing one can break expectations elsewhere. The shapes and
 * assets must be registered before a test creates them by class name.
 */
#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/PropertyName.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Asset.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SerializationTests
{
    enum class Mode : int32_t
    {
        Game = 0,
        Unscaled = 1,
    };
    // The names are what gets stored, and their order here is the order in which an error lists
    // the accepted ones.
    VELTRANE_ENUM(Mode, {{Mode::Game, "Game"}, {Mode::Unscaled, "Unscaled"}})

    struct Inner
    {
        int32_t m_Count = 0;
        std::string m_Label;

        void Serialize(Engine::Archive& ar)
        {
            ar("m_Count", m_Count);
            ar("m_Label", m_Label);
        }
        bool operator==(const Inner&) const = default;
    };

    // One field of every kind the archive supports out of the box, each with a non-zero default.
    struct AllKinds
    {
        enum class Phase : int32_t
        {
            Start = 0,
            Strike = 1,
        };
        // The enum is nested, so friend is needed for the macro's function to be a free function
        // and not a member of AllKinds.
        friend VELTRANE_ENUM(Phase, {{Phase::Start, "Start"}, {Phase::Strike, "Strike"}})

        bool m_Flag = true;
        int8_t m_Int8 = -8;
        uint8_t m_UInt8 = 8;
        int16_t m_Int16 = -16;
        uint16_t m_UInt16 = 16;
        int32_t m_Int32 = -32;
        uint32_t m_UInt32 = 32;
        int64_t m_Int64 = -64;
        uint64_t m_UInt64 = 64;
        float m_Float = 0.5f;
        double m_Double = 0.25;
        std::string m_Text = "text";
        Engine::IdString m_Id = "id";
        Engine::PropertyName m_Property = "property";
        Engine::Vector2 m_Vector2{1.0f, 2.0f};
        Engine::Vector3 m_Vector3{1.0f, 2.0f, 3.0f};
        Engine::Vector4 m_Vector4{1.0f, 2.0f, 3.0f, 4.0f};
        // w comes first, so this is the identity rotation.
        Engine::Quaternion m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Engine::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
        Mode m_Mode = Mode::Game;
        Phase m_Phase = Phase::Start;
        std::vector<int32_t> m_Numbers{1, 2};
        std::vector<bool> m_Bits{true};
        std::vector<std::vector<std::string>> m_Table{{"a"}};
        std::array<float, 3> m_Triple{1.0f, 2.0f, 3.0f};
        std::optional<int32_t> m_Maybe = 5;
        Inner m_Inner{1, "inner"};
        std::vector<Inner> m_Inners{{2, "first"}};

        void Serialize(Engine::Archive& ar);
        // Being defaulted, it takes in new members by itself, and the round trip test depends on
        // that.
        bool operator==(const AllKinds&) const = default;
    };

    struct Shape
    {
        // Shapes are owned through std::unique_ptr<Shape>, so deleting one through the base needs
        // a virtual destructor.
        virtual ~Shape() = default;
        virtual void Serialize(Engine::Archive& ar) = 0;
    };

    struct Circle : Shape
    {
        float m_Radius = 1.0f;
        void Serialize(Engine::Archive& ar) override { ar("m_Radius", m_Radius); }
    };

    // Nests another shape, and declares its hook only here, not on Shape.
    struct Square : Shape
    {
        float m_Side = 2.0f;
        // Owns a further shape of whatever registered class, or is null when there is none.
        std::unique_ptr<Shape> m_Inside;
        int m_AfterCalls = 0;

        void Serialize(Engine::Archive& ar) override
        {
            ar("m_Side", m_Side);
            ar("m_Inside", m_Inside);
        }
        // Not virtual and unknown to Shape, so it runs only if the archive reaches it through the
        // concrete class.
        void OnAfterDeserialize() { ++m_AfterCalls; }
    };

    // Built by a factory that adds what construction alone does not (like a graph node's ports).
    struct Ported : Shape
    {
        std::vector<std::string> m_Ports; // built, not stored
        int32_t m_Power = 0;

        void Serialize(Engine::Archive& ar) override { ar("m_Power", m_Power); }
    };

    // Registered, but not as a Shape.
    struct Unrelated
    {
        virtual ~Unrelated() = default;
        void Serialize(Engine::Archive&) {}
    };

    // Covers the ways to own a shape: a single one, one meant to stay null, and a list that can
    // mix classes.
    struct Drawing
    {
        std::unique_ptr<Shape> m_Main;
        std::unique_ptr<Shape> m_Nothing;
        std::vector<std::unique_ptr<Shape>> m_Shapes;

        void Serialize(Engine::Archive& ar)
        {
            ar("m_Main", m_Main);
            ar("m_Nothing", m_Nothing);
            ar("m_Shapes", m_Shapes);
        }
    };

    struct WeaponAsset : Engine::Asset
    {
        std::string m_Name;
        float m_Damage = 0.0f;

        void Serialize(Engine::Archive& ar) override
        {
            ar("m_Name", m_Name);
            ar("m_Damage", m_Damage);
        }
    };

    struct SkillAsset : Engine::Asset
    {
        float m_Power = 10.0f;
        uint8_t m_Charges = 1;
        // Shared, not owned alone: skills that refer to the same file point to the same weapon.
        std::shared_ptr<WeaponAsset> m_Weapon;
        // A skill can refer to another skill, so files can form a loop. The loader has to refuse
        // that, and shared pointers in a ring would also never be freed.
        std::shared_ptr<SkillAsset> m_Next;
        std::vector<std::unique_ptr<Shape>> m_Shapes;

        void Serialize(Engine::Archive& ar) override
        {
            // Bounds are checked here on top of the type. m_Charges has none of its own and is
            // limited only by uint8_t, to 0 through 255.
            ar.Ranged("m_Power", m_Power, 0.0f, 100.0f);
            ar("m_Charges", m_Charges);
            ar("m_Weapon", m_Weapon);
            ar("m_Next", m_Next);
            ar("m_Shapes", m_Shapes);
        }
    };

    // Idempotent; every suite calls it before it starts.
    void RegisterTestTypes();

    // Returned without a trailing slash, so callers append parts such as "/Content".
    std::string DataFolder();
}
