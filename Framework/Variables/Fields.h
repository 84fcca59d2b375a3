#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/GlobalListVariables.h"
#include "Framework/Variables/GlobalNameVariables.h"
#include "Framework/Variables/ListPick.h"
#include "Framework/Variables/LocalListVariables.h"
#include "Framework/Variables/LocalNameVariables.h"

#include <concepts>
#include <memory>
#include <string>

namespace Veltrane::Runtime::Variables
{
    // The variable fields of nodes and property kinds: where a variable is, resolved with an invocation
    // context at every use. Each is built with the type identifier of the values it is meant for (the
    // editor offers only variables of that type; at run time the variable's own value converts what is
    // written). Reads of a missing object, component, asset, name or index give none; writes to them
    // change nothing.
    //
    // Get answers a DynamicValue; Get<T>(args) answers an asset of class T (or derived) and null for
    // anything else.

    // A named variable on a scene object's LocalNameVariables. Stored fields: m_Variable (the object,
    // default self) and m_Name. Text "{object}:{name}".
    class TFieldLocalName
    {
    public:
        TFieldLocalName();
        explicit TFieldLocalName(const Engine::IdString& typeId);
        TFieldLocalName(const Engine::IdString& typeId, std::string name);
        TFieldLocalName(const Engine::IdString& typeId, std::string name, Common::PropertyGetGameObject variable);

        const Engine::IdString& TypeID() const { return m_TypeID; }
        const std::string& Name() const { return m_Name; }
        LocalNameVariables* Variables(const Common::Args& args) const;

        std::string String() const;
        DynamicValue Get(const Common::Args& args) const;
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        std::shared_ptr<T> Get(const Common::Args& args) const
        {
            return Get(args).GetAsset<T>();
        }
        void Set(const DynamicValue& value, const Common::Args& args) const;

        void Serialize(Engine::Archive& ar);

    private:
        Common::PropertyGetGameObject m_Variable;
        std::string m_Name;
        Engine::IdString m_TypeID;
    };

    // An item of a scene object's LocalListVariables. Stored fields: m_Variable (the object, default
    // self) and m_Select (a TListPick, default the first item). Text "{object}[{pick}]".
    class TFieldLocalList
    {
    public:
        TFieldLocalList();
        explicit TFieldLocalList(const Engine::IdString& typeId);
        TFieldLocalList(const Engine::IdString& typeId, std::unique_ptr<TListPick> select);
        TFieldLocalList(const Engine::IdString& typeId, std::unique_ptr<TListPick> select,
                        Common::PropertyGetGameObject variable);

        const Engine::IdString& TypeID() const { return m_TypeID; }
        LocalListVariables* Variables(const Common::Args& args) const;

        std::string String() const;
        DynamicValue Get(const Common::Args& args) const;
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        std::shared_ptr<T> Get(const Common::Args& args) const
        {
            return Get(args).GetAsset<T>();
        }
        void Set(const DynamicValue& value, const Common::Args& args) const;

        void Serialize(Engine::Archive& ar);

    private:
        Common::PropertyGetGameObject m_Variable;
        std::unique_ptr<TListPick> m_Select;
        Engine::IdString m_TypeID;
    };

    // A named variable of a GlobalNameVariables asset. Stored fields: m_Variable (the asset, default
    // none) and m_Name. Text "{asset}:{name}".
    class TFieldGlobalName
    {
    public:
        TFieldGlobalName() = default;
        explicit TFieldGlobalName(const Engine::IdString& typeId) : m_TypeID(typeId) {}
        TFieldGlobalName(const Engine::IdString& typeId, std::shared_ptr<GlobalNameVariables> variable, std::string name)
            : m_Variable(std::move(variable)), m_Name(std::move(name)), m_TypeID(typeId)
        {
        }

        const Engine::IdString& TypeID() const { return m_TypeID; }
        const std::string& Name() const { return m_Name; }
        const std::shared_ptr<GlobalNameVariables>& Variables() const { return m_Variable; }

        std::string String() const;
        DynamicValue Get(const Common::Args& args) const;
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        std::shared_ptr<T> Get(const Common::Args& args) const
        {
            return Get(args).GetAsset<T>();
        }
        void Set(const DynamicValue& value, const Common::Args& args) const;

        void Serialize(Engine::Archive& ar);

    private:
        std::shared_ptr<GlobalNameVariables> m_Variable;
        std::string m_Name;
        Engine::IdString m_TypeID;
    };

    // An item of a GlobalListVariables asset. Stored fields: m_Variable (the asset, default none) and
    // m_Select (default the first item). Text "{asset}[{pick}]".
    class TFieldGlobalList
    {
    public:
        TFieldGlobalList();
        explicit TFieldGlobalList(const Engine::IdString& typeId);
        TFieldGlobalList(const Engine::IdString& typeId, std::shared_ptr<GlobalListVariables> variable,
                         std::unique_ptr<TListPick> select);

        const Engine::IdString& TypeID() const { return m_TypeID; }
        const std::shared_ptr<GlobalListVariables>& Variables() const { return m_Variable; }

        std::string String() const;
        DynamicValue Get(const Common::Args& args) const;
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        std::shared_ptr<T> Get(const Common::Args& args) const
        {
            return Get(args).GetAsset<T>();
        }
        void Set(const DynamicValue& value, const Common::Args& args) const;

        void Serialize(Engine::Archive& ar);

    private:
        std::shared_ptr<GlobalListVariables> m_Variable;
        std::unique_ptr<TListPick> m_Select;
        Engine::IdString m_TypeID;
    };

    // The getter and setter forms. They differ only in the role a node gives them.
    class FieldGetLocalName : public TFieldLocalName
    {
    public:
        using TFieldLocalName::TFieldLocalName;
    };
    class FieldSetLocalName : public TFieldLocalName
    {
    public:
        using TFieldLocalName::TFieldLocalName;
    };
    class FieldGetLocalList : public TFieldLocalList
    {
    public:
        using TFieldLocalList::TFieldLocalList;
    };
    class FieldSetLocalList : public TFieldLocalList
    {
    public:
        using TFieldLocalList::TFieldLocalList;
    };
    class FieldGetGlobalName : public TFieldGlobalName
    {
    public:
        using TFieldGlobalName::TFieldGlobalName;
    };
    class FieldSetGlobalName : public TFieldGlobalName
    {
    public:
        using TFieldGlobalName::TFieldGlobalName;
    };
    class FieldGetGlobalList : public TFieldGlobalList
    {
    public:
        using TFieldGlobalList::TFieldGlobalList;
    };
    class FieldSetGlobalList : public TFieldGlobalList
    {
    public:
        using TFieldGlobalList::TFieldGlobalList;
    };
}
