/*
 * Resolves variable fields to their storage and reads or writes one value there. The local forms
 * find a component on a scene object through the invocation context, while the global forms hold
 * their asset directly. Name fields then address the value by text; list fields ask their pick for
 * an index, given the current item count. Nothing is cached between calls, so each use sees the
 * present object and list size.
 */
#include "Framework/Variables/Fields.h"

namespace Veltrane::Runtime::Variables
{
    namespace
    {
        // Gives global fields without an asset a visible label, so their text still has something
        // before the name or index.
        std::string AssetLabel(const Engine::Asset* asset)
        {
            return asset ? Common::AssetName(asset) : std::string(Common::NONE_LABEL);
        }

        // Shared by both list fields, for reading and writing. String, Get and Set dereference the
        // pick without a test, so a read that leaves it null has to fail here; the constructors
        // keep the same rule by supplying a default.
        void ReadPick(Engine::Archive& ar, std::unique_ptr<TListPick>& select)
        {
            ar("m_Select", select);
            if (ar.IsReading() && !select) ar.Fail("a list field needs a pick (\"m_Select\" with a \"$type\")");
        }
    }

    TFieldLocalName::TFieldLocalName() : m_Variable(Common::GetGameObjectSelf::Create()) {}
    TFieldLocalName::TFieldLocalName(const Engine::IdString& typeId)
        : m_Variable(Common::GetGameObjectSelf::Create()), m_TypeID(typeId)
    {
    }
    TFieldLocalName::TFieldLocalName(const Engine::IdString& typeId, std::string name)
        : m_Variable(Common::GetGameObjectSelf::Create()), m_Name(std::move(name)), m_TypeID(typeId)
    {
    }
    TFieldLocalName::TFieldLocalName(const Engine::IdString& typeId, std::string name,
                                     Common::PropertyGetGameObject variable)
        : m_Variable(std::move(variable)), m_Name(std::move(name)), m_TypeID(typeId)
    {
    }

    // Null covers two cases alike, no object and an object without the component. Get and Set both
    // go through here and treat null as nothing to do.
    LocalNameVariables* TFieldLocalName::Variables(const Common::Args& args) const
    {
        Engine::GameObject* object = m_Variable.Get(args);
        return object ? object->GetComponent<LocalNameVariables>() : nullptr;
    }

    std::string TFieldLocalName::String() const { return m_Variable.String() + ":" + m_Name; }

    DynamicValue TFieldLocalName::Get(const Common::Args& args) const
    {
        const LocalNameVariables* variables = Variables(args);
        // A missing component gives none, the same answer as an unknown name, so callers cannot
        // tell the two apart.
        return variables ? variables->Get(m_Name) : DynamicValue();
    }

    void TFieldLocalName::Set(const DynamicValue& value, const Common::Args& args) const
    {
        if (LocalNameVariables* variables = Variables(args)) variables->Set(m_Name, value);
    }

    // The type identifier is not stored: it comes from the constructor and stays as it was when a
    // field is loaded.
    void TFieldLocalName::Serialize(Engine::Archive& ar)
    {
        ar("m_Variable", m_Variable);
        ar("m_Name", m_Name);
    }

    TFieldLocalList::TFieldLocalList()
        : m_Variable(Common::GetGameObjectSelf::Create()), m_Select(std::make_unique<ListPickFirst>())
    {
    }
    TFieldLocalList::TFieldLocalList(const Engine::IdString& typeId)
        : m_Variable(Common::GetGameObjectSelf::Create()), m_Select(std::make_unique<ListPickFirst>()), m_TypeID(typeId)
    {
    }
    // Delegates with self as the object, so the null-pick rule is applied in one place.
    TFieldLocalList::TFieldLocalList(const Engine::IdString& typeId, std::unique_ptr<TListPick> select)
        : TFieldLocalList(typeId, std::move(select), Common::GetGameObjectSelf::Create())
    {
    }
    TFieldLocalList::TFieldLocalList(const Engine::IdString& typeId, std::unique_ptr<TListPick> select,
                                     Common::PropertyGetGameObject variable)
        : m_Variable(std::move(variable)),
          m_Select(select ? std::move(select) : std::make_unique<ListPickFirst>()),
          m_TypeID(typeId)
    {
    }

    LocalListVariables* TFieldLocalList::Variables(const Common::Args& args) const
    {
        Engine::GameObject* object = m_Variable.Get(args);
        return object ? object->GetComponent<LocalListVariables>() : nullptr;
    }

    std::string TFieldLocalList::String() const { return m_Variable.String() + "[" + m_Select->String() + "]"; }

    DynamicValue TFieldLocalList::Get(const Common::Args& args) const
    {
        const LocalListVariables* variables = Variables(args);
        // The pick is asked only once the list is known to exist, as it needs the count. With an
        // empty list it receives 0, and the index it answers is passed on to the list unchecked.
        return variables ? variables->Get(m_Select->Index(variables->Count())) : DynamicValue();
    }

    void TFieldLocalList::Set(const DynamicValue& value, const Common::Args& args) const
    {
        // The index is worked out anew and not remembered from Get, so a read followed by a write
        // may reach different items if the list changed size in between.
        if (LocalListVariables* variables = Variables(args)) variables->Set(m_Select->Index(variables->Count()), value);
    }

    void TFieldLocalList::Serialize(Engine::Archive& ar)
    {
        ar("m_Variable", m_Variable);
        ReadPick(ar, m_Select);
    }

    std::string TFieldGlobalName::String() const { return AssetLabel(m_Variable.get()) + ":" + m_Name; }

    // The context is unused because the asset is held directly; the parameter keeps the call the
    // same as for local fields.
    DynamicValue TFieldGlobalName::Get(const Common::Args&) const
    {
        return m_Variable ? m_Variable->Get(m_Name) : DynamicValue();
    }

    void TFieldGlobalName::Set(const DynamicValue& value, const Common::Args&) const
    {
        // The value goes into the shared asset itself, so every holder of that asset sees the
        // change.
        if (m_Variable) m_Variable->Set(m_Name, value);
    }

    void TFieldGlobalName::Serialize(Engine::Archive& ar)
    {
        ar("m_Variable", m_Variable);
        ar("m_Name", m_Name);
    }

    TFieldGlobalList::TFieldGlobalList() : m_Select(std::make_unique<ListPickFirst>()) {}
    TFieldGlobalList::TFieldGlobalList(const Engine::IdString& typeId)
        : m_Select(std::make_unique<ListPickFirst>()), m_TypeID(typeId)
    {
    }
    // The asset may be null, which makes reads give none and writes do nothing, but a null pick is
    // replaced.
    TFieldGlobalList::TFieldGlobalList(const Engine::IdString& typeId, std::shared_ptr<GlobalListVariables> variable,
                                       std::unique_ptr<TListPick> select)
        : m_Variable(std::move(variable)),
          m_Select(select ? std::move(select) : std::make_unique<ListPickFirst>()),
          m_TypeID(typeId)
    {
    }

    std::string TFieldGlobalList::String() const
    {
        return AssetLabel(m_Variable.get()) + "[" + m_Select->String() + "]";
    }

    DynamicValue TFieldGlobalList::Get(const Common::Args&) const
    {
        // The asset test guards both uses, the count given to the pick and the read itself.
        return m_Variable ? m_Variable->Get(m_Select->Index(m_Variable->Count())) : DynamicValue();
    }

    void TFieldGlobalList::Set(const DynamicValue& value, const Common::Args&) const
    {
        if (m_Variable) m_Variable->Set(m_Select->Index(m_Variable->Count()), value);
    }

    void TFieldGlobalList::Serialize(Engine::Archive& ar)
    {
        // A null asset is accepted on loading, whereas the pick on the next line is required.
        ar("m_Variable", m_Variable);
        ReadPick(ar, m_Select);
    }
}
