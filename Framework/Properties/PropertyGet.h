#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Common/Args.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Veltrane::Runtime::Common
{
    // Base of the getter kinds of one value type: a small serialized object, chosen in the editor, that
    // answers a value whenever a node reads it. Kinds hold only their serialized fields and resolve
    // everything afresh at every read.
    template <class TResult>
    class TPropertyTypeGet
    {
    public:
        using Result = TResult;

        virtual ~TPropertyTypeGet() = default;

        virtual TResult Get(const Args& args) const = 0;
        // The label shown in node titles.
        virtual std::string String() const = 0;

        virtual void Serialize(Engine::Archive&) {}
    };

    // Base of the setter kinds of one value type: where a node stores a value.
    template <class TResult>
    class TPropertyTypeSet
    {
    public:
        using Result = TResult;

        virtual ~TPropertyTypeSet() = default;

        virtual void Set(const TResult& value, const Args& args) const = 0;
        // What the destination holds now; a kind that cannot read back answers the type's none.
        virtual TResult Get(const Args&) const { return TResult{}; }
        virtual std::string String() const = 0;

        virtual void Serialize(Engine::Archive&) {}
    };

    // A property getter: holds one kind and resolves it with an invocation context at every use. Stored
    // as {"m_Property": {"$type": "GetDecimalConstant", ...}}; a missing "m_Property" keeps the default
    // kind and null is an error. Each value type derives a holder that picks its default kind.
    template <class TKind>
    class PropertyGet
    {
    public:
        using Kind = TKind;
        using Result = typename TKind::Result;

        explicit PropertyGet(std::unique_ptr<TKind> kind) : m_Property(std::move(kind))
        {
            if (!m_Property) throw Engine::ArgumentError("a property needs a kind");
        }

        PropertyGet(PropertyGet&&) noexcept = default;
        PropertyGet& operator=(PropertyGet&&) noexcept = default;

        Result Get(const Args& args) const { return m_Property->Get(args); }
        // Resolved with self and target both that object.
        Result Get(Engine::GameObject* gameObject) const { return m_Property->Get(Args(gameObject)); }
        std::string String() const { return m_Property->String(); }

        const TKind& Property() const { return *m_Property; }

        void Serialize(Engine::Archive& ar)
        {
            ar("m_Property", m_Property);
            if (ar.IsReading() && !m_Property) ar.Fail("a property needs a kind (\"m_Property\" with a \"$type\")");
        }

    protected:
        std::unique_ptr<TKind> m_Property;
    };

    // A property setter: holds one setter kind. Stored like a getter.
    template <class TKind>
    class PropertySet
    {
    public:
        using Kind = TKind;
        using Result = typename TKind::Result;

        explicit PropertySet(std::unique_ptr<TKind> kind) : m_Property(std::move(kind))
        {
            if (!m_Property) throw Engine::ArgumentError("a property needs a kind");
        }

        PropertySet(PropertySet&&) noexcept = default;
        PropertySet& operator=(PropertySet&&) noexcept = default;

        void Set(const Result& value, const Args& args) const { m_Property->Set(value, args); }
        void Set(const Result& value, Engine::GameObject* gameObject) const { m_Property->Set(value, Args(gameObject)); }
        Result Get(const Args& args) const { return m_Property->Get(args); }
        Result Get(Engine::GameObject* gameObject) const { return m_Property->Get(Args(gameObject)); }
        std::string String() const { return m_Property->String(); }

        const TKind& Property() const { return *m_Property; }

        void Serialize(Engine::Archive& ar)
        {
            ar("m_Property", m_Property);
            if (ar.IsReading() && !m_Property) ar.Fail("a property needs a kind (\"m_Property\" with a \"$type\")");
        }

    protected:
        std::unique_ptr<TKind> m_Property;
    };

    // The label of kinds that have nothing to show.
    inline constexpr const char* NONE_LABEL = "(none)";
}
