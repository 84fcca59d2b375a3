#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine
{
    // The stored names of an enumeration, produced by VELTRANE_ENUM.
    template <class E, size_t N>
    struct EnumDescription
    {
        std::string_view Name;
        std::array<std::pair<E, std::string_view>, N> Entries;
    };

    template <class E, size_t N>
    constexpr EnumDescription<E, N> MakeEnumDescription(std::string_view name,
                                                        std::array<std::pair<E, std::string_view>, N> entries)
    {
        return {name, entries};
    }

    // An enumeration whose names were declared with VELTRANE_ENUM (found by argument-dependent lookup).
    template <class E>
    concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

    template <NamedEnum E>
    constexpr auto DescribeEnumType()
    {
        return DescribeEnum(E{});
    }

    // The declared name of a value; empty for a value no name covers (stored data may hold any number).
    template <NamedEnum E>
    constexpr std::string_view EnumToString(E value)
    {
        for (const auto& [entry, name] : DescribeEnumType<E>().Entries)
            if (entry == value) return name;
        return {};
    }

    template <NamedEnum E>
    constexpr std::optional<E> EnumFromString(std::string_view name)
    {
        for (const auto& [entry, entryName] : DescribeEnumType<E>().Entries)
            if (entryName == name) return entry;
        return std::nullopt;
    }
}

// Declares the stored names of an enumeration. Place it right after the enum, in the same namespace:
//
//     enum class TimeMode : int32_t { Game = 0, Unscaled = 1 };
//     VELTRANE_ENUM(TimeMode, {{TimeMode::Game, "Game"}, {TimeMode::Unscaled, "Unscaled"}})
//
// For an enum nested in a class, write `friend VELTRANE_ENUM(Phase, {...})` inside the class.
#define VELTRANE_ENUM(Type, ...)                                                                     \
    constexpr auto DescribeEnum(Type)                                                                \
    {                                                                                                \
        return ::Engine::MakeEnumDescription(#Type,                                                  \
                                             std::to_array<std::pair<Type, std::string_view>>(__VA_ARGS__)); \
    }
