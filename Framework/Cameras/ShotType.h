#pragma once

#include "Framework/Cameras/ShotSystem.h"
#include "Framework/Common/Args.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Ref.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Engine
{
    class Archive;
    class Transform;
}

namespace Veltrane::Runtime::Cameras
{
    class CameraBase;
    class ShotCamera;

    // What a shot camera shows: its systems, by id, and the hooks its shot camera calls. The shot's
    // pose is its shot camera's transform; the camera base moves the camera there.
    //
    // Hooks: before awake, start and destroy (from the shot camera's own callbacks), before enable and
    // disable (when a camera base switches to or away from the shot), before update and after update
    // (in the shot camera's late update, in this order).
    class TShotType
    {
    public:
        TShotType() = default;
        TShotType(const TShotType&) = delete;
        TShotType& operator=(const TShotType&) = delete;
        virtual ~TShotType() = default;

        virtual void OnBeforeAwake(ShotCamera& shotCamera);
        virtual void OnBeforeStart(ShotCamera&) {}
        virtual void OnBeforeDestroy(ShotCamera&) {}
        virtual void OnBeforeEnable(CameraBase&) {}
        virtual void OnBeforeDisable(CameraBase&) {}
        virtual void OnBeforeUpdate() {}
        virtual void OnAfterUpdate() {}

        // Transforms the camera should not treat as obstacles; none by default.
        virtual std::span<Engine::Transform* const> Ignore() { return {}; }

        // Null before the shot camera awakes or once it is gone.
        ShotCamera* GetShotCamera() const;
        // Whether a camera base shows this shot now.
        bool IsActive() const;
        // The shot camera's object as self and target.
        Common::Args Args() const;
        // The frame time in the shot camera's time mode (0 without one).
        float DeltaTime() const;

        Engine::Vector3 Position() const;
        Engine::Quaternion Rotation() const;
        void SetPosition(const Engine::Vector3& position);
        void SetRotation(const Engine::Quaternion& rotation);

        // The system entered under the id, or null.
        TShotSystem* GetSystem(uint32_t id) const;
        template <class T>
        T* GetSystem() const
        {
            return static_cast<T*>(GetSystem(T::ID));
        }

        virtual void Serialize(Engine::Archive&) {}

    protected:
        // Systems are members of the shot type; the table only points at them.
        void AddSystem(TShotSystem& system) { m_Systems.emplace_back(system.Id(), &system); }

    private:
        Engine::Ref<ShotCamera> m_ShotCamera;
        std::vector<std::pair<uint32_t, TShotSystem*>> m_Systems;
    };
}
