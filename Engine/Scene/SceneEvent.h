#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
    class Archive;

    // The operations that scene events may call by name. A component class registers each of its
    // public operations once, before scenes load:
    //
    //     SceneOperations::Register<CameraDisplay>("StopCamera", &CameraDisplay::StopCamera);
    class SceneOperations
    {
    public:
        template <class T>
            requires std::is_base_of_v<Component, T>
        static void Register(std::string name, void (T::*method)())
        {
            Add(std::move(name), Entry{[](Component& component) { return dynamic_cast<T*>(&component) != nullptr; },
                                       [method](Component& component) { (dynamic_cast<T&>(component).*method)(); }});
        }

        // The first component on the object, in component order, that has the operation (and, when
        // a class name is given, whose registered class is that one); null when there is none.
        static Component* FindReceiver(const GameObject& object, std::string_view className, std::string_view operation);
        // Calls the operation on the receiver; answers false when there is none.
        static bool Invoke(const GameObject& object, std::string_view className, std::string_view operation);

    private:
        struct Entry
        {
            std::function<bool(Component&)> Accepts;
            std::function<void(Component&)> Run;
        };
        static void Add(std::string name, Entry entry);
        static const Entry* Match(Component& component, std::string_view className, std::string_view operation);
    };

    // One stored callback of a scene event: an operation of a component on a target object.
    struct SceneEventCall
    {
        Ref<GameObject> m_Target;
        // The registered class of the receiving component; empty for the first that has the operation.
        std::string m_Component;
        std::string m_Operation;

        void Serialize(Archive& ar);
    };

    // A list of callbacks that designers wire in the editor; invoking it calls each in order and
    // records the call in the scene. A callback whose target is gone, or no longer has the operation,
    // is skipped with a warning.
    class SceneEvent
    {
    public:
        void Invoke() const;
        void AddCall(GameObject& target, std::string operation, std::string componentClass = {});
        const std::vector<SceneEventCall>& Calls() const { return m_Calls; }
        bool IsEmpty() const { return m_Calls.empty(); }

        void Serialize(Archive& ar);

    private:
        std::vector<SceneEventCall> m_Calls;
    };
}
