/*
 * Turns the call context, a scene tag or a stored reference into a game object pointer. The
 * lookups written here pass their result through the same liveness check, so a destroyed object
 * and a missing one both come out as null. The player search first settles on a scene and then
 * looks in that scene alone. The Create functions put a kind on the heap and hand it to the
 * property that owns it.
 */
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"

namespace Veltrane::Runtime::Common
{
    namespace
    {
        Engine::GameObject* Alive(Engine::GameObject* object) { return object && object->IsAlive() ? object : nullptr; }
    }

    Engine::GameObject* FindPlayer(const Args& args)
    {
        Engine::Scene* scene = nullptr;
        // A destroyed self counts as absent, so its scene is not asked for and the choice falls to
        // the target, then to the current scene. A live self settles the choice even if its scene
        // has no player.
        if (Engine::GameObject* self = Alive(args.Self()))
            scene = &self->GetScene();
        else if (Engine::GameObject* target = Alive(args.Target()))
            scene = &target->GetScene();
        else
            scene = Engine::Scene::Current();
        return scene ? Alive(scene->FindWithTag(PLAYER_TAG)) : nullptr;
    }

    PropertyGetGameObject::PropertyGetGameObject() : PropertyGet(std::make_unique<GetGameObjectNone>()) {}

    PropertyGetGameObject GetGameObjectNone::Create() { return PropertyGetGameObject(); }

    Engine::GameObject* GetGameObjectSelf::Get(const Args& args) const { return Alive(args.Self()); }
    PropertyGetGameObject GetGameObjectSelf::Create()
    {
        return PropertyGetGameObject(std::make_unique<GetGameObjectSelf>());
    }

    Engine::GameObject* GetGameObjectTarget::Get(const Args& args) const { return Alive(args.Target()); }
    PropertyGetGameObject GetGameObjectTarget::Create()
    {
        return PropertyGetGameObject(std::make_unique<GetGameObjectTarget>());
    }

    PropertyGetGameObject GetGameObjectPlayer::Create()
    {
        return PropertyGetGameObject(std::make_unique<GetGameObjectPlayer>());
    }

    Engine::GameObject* GetGameObjectInstance::Get(const Args&) const { return Alive(m_GameObject.Get()); }

    std::string GetGameObjectInstance::String() const
    {
        // The same check as in Get, so the label turns to NONE_LABEL at the moment the value turns
        // to null.
        const Engine::GameObject* object = Alive(m_GameObject.Get());
        return object ? object->Name() : NONE_LABEL;
    }

    void GetGameObjectInstance::Serialize(Engine::Archive& ar) { ar("m_GameObject", m_GameObject); }

    PropertyGetGameObject GetGameObjectInstance::Create(Engine::GameObject* gameObject)
    {
        return PropertyGetGameObject(std::make_unique<GetGameObjectInstance>(gameObject));
    }
}
