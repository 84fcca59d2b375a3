#include "AppShell/NetworkChecker.h"

#include "Engine/Device/DeviceInfo.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Scheduler.h"

namespace Veltrane::Runtime::AppShell
{
    void NetworkChecker::Serialize(Engine::Archive& ar)
    {
        ar("OnNetworkDisconnected", OnNetworkDisconnected);
        ar("checkInterval", checkInterval);
    }

    void NetworkChecker::Start() { StartRoutine(CheckNetworkConnection(Engine::Ref<NetworkChecker>(this))); }

    Engine::Task NetworkChecker::CheckNetworkConnection(Engine::Ref<NetworkChecker> self)
    {
        Engine::Scene* scene = &self->GetScene();
        while (true)
        {
            // The routine ends with the object; the component alone may have been destroyed.
            NetworkChecker* checker = self.Get();
            if (!checker || !checker->IsAlive()) co_return;
            const float interval = checker->checkInterval;
            // A wait of no time still lets a frame pass, so an interval of 0 cannot hang the frame.
            if (interval > 0.0f)
                co_await Engine::WaitSeconds(interval, Engine::TimeMode::GameTime);
            else
                co_await Engine::Yield();
            checker = self.Get();
            if (!checker || !checker->IsAlive()) co_return;
            if (scene->Service<Engine::DeviceInfo>().InternetReachability() == Engine::NetworkReachability::NotReachable)
                checker->OnNetworkDisconnected.Invoke();
        }
    }
}
