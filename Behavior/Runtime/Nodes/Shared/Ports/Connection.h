#pragma once

#include "Engine/Core/Hash.h"
#include "Engine/Serialization/Archive.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // A port's identifier, and a wire: an output port lists the identifiers of the input ports its
    // wires lead to. Equal when the texts are equal, exactly; the hash is the text's, cached.
    class Connection
    {
    public:
        static const Connection NONE;

        Connection() = default;
        explicit Connection(std::string value) : m_Value(std::move(value)) {}

        const std::string& Value() const noexcept { return m_Value; }
        const std::string& ToString() const noexcept { return m_Value; }

        uint32_t Hash() const noexcept
        {
            if (!m_HashReady)
            {
                m_Hash = Engine::Fnv1a32(m_Value);
                m_HashReady = true;
            }
            return m_Hash;
        }

        friend bool operator==(const Connection& a, const Connection& b) noexcept { return a.m_Value == b.m_Value; }

    private:
        std::string m_Value;
        mutable uint32_t m_Hash = 0;
        mutable bool m_HashReady = false;
    };

    inline const Connection Connection::NONE{};
}

template <>
struct std::hash<Veltrane::Runtime::Behavior::Connection>
{
    size_t operator()(const Veltrane::Runtime::Behavior::Connection& connection) const noexcept
    {
        return connection.Hash();
    }
};

// Stored as its plain text, so hand-written graphs wire ports by name: "m_Connections": ["in-b"].
template <>
struct Engine::ArchiveTraits<Veltrane::Runtime::Behavior::Connection>
{
    static void Read(Engine::Archive& ar, const nlohmann::json& in, Veltrane::Runtime::Behavior::Connection& value)
    {
        if (!in.is_string()) ar.Fail("expected a port identifier (a string), got " + std::string(Engine::DescribeJson(in)));
        value = Veltrane::Runtime::Behavior::Connection(in.get<std::string>());
    }

    static void Write(Engine::Archive&, nlohmann::json& out, Veltrane::Runtime::Behavior::Connection& value)
    {
        out = value.Value();
    }
};
