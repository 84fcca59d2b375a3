#pragma once

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // The tag that marks the player's object.
    inline constexpr const char* PLAYER_TAG = "Player";

    // The first active object tagged "Player" in the scene of the context (its self, else its target,
    // else the current scene); null when there is none.
    Engine::GameObject* FindPlayer(const Args& args);

    // Object getters answer a raw pointer that is valid for the moment of the read only: hold it across
    // a frame or a co_await through an Engine::Ref. Destroyed objects read as null.
    class PropertyTypeGetGameObject : public TPropertyTypeGet<Engine::GameObject*>
    {
    };

    class PropertyGetGameObject : public PropertyGet<PropertyTypeGetGameObject>
    {
    public:
        // No object.
        PropertyGetGameObject();
        explicit PropertyGetGameObject(std::unique_ptr<PropertyTypeGetGameObject> kind) : PropertyGet(std::move(kind)) {}
    };

    // No object. Label "(none)".
    class GetGameObjectNone : public PropertyTypeGetGameObject
    {
    public:
        Engine::GameObject* Get(const Args&) const override { return nullptr; }
        std::string String() const override { return NONE_LABEL; }

        static PropertyGetGameObject Create();
    };

    // The context's self. Label "Self".
    class GetGameObjectSelf : public PropertyTypeGetGameObject
    {
    public:
        Engine::GameObject* Get(const Args& args) const override;
        std::string String() const override { return "Self"; }

        static PropertyGetGameObject Create();
    };

    // The context's target. Label "Target".
    class GetGameObjectTarget : public PropertyTypeGetGameObject
    {
    public:
        Engine::GameObject* Get(const Args& args) const override;
        std::string String() const override { return "Target"; }

        static PropertyGetGameObject Create();
    };

    // The object tagged "Player". Label "Player".
    class GetGameObjectPlayer : public PropertyTypeGetGameObject
    {
    public:
        Engine::GameObject* Get(const Args& args) const override { return FindPlayer(args); }
        std::string String() const override { return "Player"; }

        static PropertyGetGameObject Create();
    };

    // A scene object picked in the editor ({"$object": "Parent/Child"}). Label: its name, or "(none)".
    class GetGameObjectInstance : public PropertyTypeGetGameObject
    {
    public:
        GetGameObjectInstance() = default;
        explicit GetGameObjectInstance(Engine::GameObject* gameObject) : m_GameObject(gameObject) {}

        Engine::GameObject* Get(const Args& args) const override;
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override;

        static PropertyGetGameObject Create(Engine::GameObject* gameObject = nullptr);

    private:
        Engine::Ref<Engine::GameObject> m_GameObject;
    };
}
