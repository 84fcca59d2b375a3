#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Tasks/Task.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // Checks the internet every checkInterval seconds of scaled game time, from one interval after
    // start, and raises OnNetworkDisconnected at each check that finds it unreachable.
    //
    // Stored fields: OnNetworkDisconnected (scene event), checkInterval (seconds, default 5).
    class NetworkChecker final : public Engine::Component
    {
    public:
        Engine::SceneEvent OnNetworkDisconnected;
        float checkInterval = 5.0f;

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;

    private:
        static Engine::Task CheckNetworkConnection(Engine::Ref<NetworkChecker> self);
    };
}
