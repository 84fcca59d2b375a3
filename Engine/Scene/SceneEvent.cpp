/*
 * Runs component operations by name through one process-wide table that registration fills.
 * Reading a stored call and invoking it both choose the receiver through Match, so the two follow
 * the same rules. A read fails when the target lacks the operation, while an invocation logs a
 * warning and goes on to the next call.
 */
#include "Engine/Scene/SceneEvent.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <map>
#include <typeinfo>

namespace Engine
{
    namespace
    {
        // Entry is private to SceneOperations, so it arrives as a template parameter. The static
        // is built on first use, which lets other files register during their own static
        // initialization.
        template <class TEntry>
        std::multimap<std::string, TEntry, std::less<>>& Table()
        {
            static std::multimap<std::string, TEntry, std::less<>> table;
            return table;
        }
    }

    void SceneOperations::Add(std::string name, Entry entry)
    {
        Table<Entry>().emplace(std::move(name), std::move(entry));
    }

    const SceneOperations::Entry* SceneOperations::Match(Component& component, std::string_view className,
                                                         std::string_view operation)
    {
        if (!component.IsAlive()) return nullptr;
        // The dynamic type has to match exactly: a class derived from the named one is refused
        // here, although Accepts alone would take it.
        if (!className.empty() && TypeRegistry::NameOf(typeid(component)) != className) return nullptr;
        // Several classes may register the same name. Equal keys keep their insertion order, so
        // the earliest registration that accepts the component wins.
        auto [first, last] = Table<Entry>().equal_range(operation);
        for (auto it = first; it != last; ++it)
            if (it->second.Accepts(component)) return &it->second;
        return nullptr;
    }

    Component* SceneOperations::FindReceiver(const GameObject& object, std::string_view className, std::string_view operation)
    {
        for (const auto& component : object.Components())
            if (Match(*component, className, operation)) return component.get();
        return nullptr;
    }

    bool SceneOperations::Invoke(const GameObject& object, std::string_view className, std::string_view operation)
    {
        for (const auto& component : object.Components())
            if (const Entry* entry = Match(*component, className, operation))
            {
                // The receiver may destroy things; keep it alive for the call.
                std::shared_ptr<Component> keep = component;
                entry->Run(*keep);
                return true;
            }
        return false;
    }

    void SceneEventCall::Serialize(Archive& ar)
    {
        ar("m_Target", m_Target);
        ar("m_Component", m_Component);
        ar("m_Operation", m_Operation);
        // The check looks at the target's components, so they must be attached before an event is
        // read.
        if (ar.IsReading())
        {
            GameObject* target = m_Target.Get();
            if (!target) ar.Fail("a scene event call needs a target object");
            if (!SceneOperations::FindReceiver(*target, m_Component, m_Operation))
                ar.Fail("object '" + target->Path() + "' has no operation '" + m_Operation + "'" +
                        (m_Component.empty() ? std::string() : " on " + m_Component));
        }
    }

    void SceneEvent::Serialize(Archive& ar) { ar("m_Calls", m_Calls); }

    void SceneEvent::AddCall(GameObject& target, std::string operation, std::string componentClass)
    {
        m_Calls.push_back(SceneEventCall{Ref<GameObject>(&target), std::move(componentClass), std::move(operation)});
    }

    void SceneEvent::Invoke() const
    {
        // A call may change this event's owner; walk a copy.
        const std::vector<SceneEventCall> calls = m_Calls;
        for (const SceneEventCall& call : calls)
        {
            // Looked up anew for each call, since an earlier one may have destroyed this target.
            GameObject* target = call.m_Target.Get();
            if (!target)
            {
                Log::Warning("Scene event call '" + call.m_Operation + "' has lost its target");
                continue;
            }
            // Recorded before the call, so events raised inside it are recorded after it; a call
            // without a receiver is recorded too.
            target->GetScene().Record("scene-event", target->Path() + "." + call.m_Operation);
            if (!SceneOperations::Invoke(*target, call.m_Component, call.m_Operation))
                Log::Warning("Object '" + target->Path() + "' has no operation '" + call.m_Operation + "'");
        }
    }
}
