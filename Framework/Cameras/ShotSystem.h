#pragma once

#include "Engine/Core/Hash.h"

#include <cstdint>
#include <string_view>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Cameras
{
    class CameraBase;
    class TShotType;

    // One capability of a camera shot (look at something, zoom, orbit ...), entered in its shot's table
    // under its id. The base steps do nothing; a shot type calls its systems' steps from its own hooks.
    class TShotSystem
    {
    public:
        virtual ~TShotSystem() = default;

        // The 32-bit text hash of the system's name, as a string identifier's.
        virtual uint32_t Id() const = 0;

        virtual void OnAwake(TShotType&) {}
        virtual void OnStart(TShotType&) {}
        virtual void OnDestroy(TShotType&) {}
        virtual void OnEnable(TShotType&, CameraBase&) {}
        virtual void OnDisable(TShotType&, CameraBase&) {}
        virtual void OnUpdate(TShotType&) {}

        virtual void Serialize(Engine::Archive&) {}

        static constexpr uint32_t MakeId(std::string_view name) { return Engine::Fnv1a32(name); }
    };
}
