/*
 * Finds the list a node writes its scene objects to and refills it. Every call to List works out
 * the target afresh from the global asset or the object's component, and Fill goes through it, so
 * both follow the same choice. The result is borrowed from its owner and is null when no list is
 * found.
 */
#include "Framework/Variables/CollectorListVariable.h"

#include "Framework/Properties/AssetTypes.h"
#include "Framework/Variables/LocalListVariables.h"

#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::Variables
{
    CollectorListVariable::CollectorListVariable() : m_Variable(Common::GetGameObjectSelf::Create()) {}

    CollectorListVariable::CollectorListVariable(Common::PropertyGetGameObject variable) : m_Variable(std::move(variable)) {}

    CollectorListVariable::CollectorListVariable(std::shared_ptr<GlobalListVariables> global)
        : m_Variable(Common::GetGameObjectSelf::Create()), m_Global(std::move(global))
    {
    }

    IndexList* CollectorListVariable::List(const Common::Args& args) const
    {
        // A global asset wins outright: m_Variable is then not evaluated, whatever object it would
        // give.
        if (m_Global) return &m_Global->List();
        Engine::GameObject* object = m_Variable.Get(args);
        LocalListVariables* variables = object ? object->GetComponent<LocalListVariables>() : nullptr;
        return variables ? &variables->List() : nullptr;
    }

    void CollectorListVariable::Fill(std::span<const Engine::Ref<Engine::GameObject>> objects,
                                     const Common::Args& args) const
    {
        IndexList* list = List(args);
        if (!list) return;
        // Clearing comes after the null test and before the first push, so an empty span still
        // empties the list.
        list->Clear();
        for (const Engine::Ref<Engine::GameObject>& object : objects) list->Push(DynamicValue(object));
    }

    std::string CollectorListVariable::String() const
    {
        // Keeps the same precedence as List, so the label names the target that is really written.
        return m_Global ? Common::AssetName(m_Global.get()) : m_Variable.String();
    }

    void CollectorListVariable::Serialize(Engine::Archive& ar)
    {
        ar("m_Variable", m_Variable);
        ar("m_Global", m_Global);
    }
}
