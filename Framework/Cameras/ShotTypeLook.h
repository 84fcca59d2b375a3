#pragma once

#include "Framework/Cameras/ShotSystemLook.h"
#include "Framework/Cameras/ShotType.h"

namespace Veltrane::Runtime::Cameras
{
    // A shot that looks at something: its look system is entered in its table and does its steps; after
    // each update the shot turns toward the look position.
    //
    // Stored field: m_ShotSystemLook.
    class ShotTypeLook : public TShotType
    {
    public:
        ShotTypeLook();
        explicit ShotTypeLook(ShotSystemLook look);

        ShotSystemLook& Look() { return m_ShotSystemLook; }
        const ShotSystemLook& Look() const { return m_ShotSystemLook; }

        void OnBeforeAwake(ShotCamera& shotCamera) override;
        void OnBeforeStart(ShotCamera& shotCamera) override;
        void OnBeforeDestroy(ShotCamera& shotCamera) override;
        void OnBeforeEnable(CameraBase& camera) override;
        void OnBeforeDisable(CameraBase& camera) override;
        void OnBeforeUpdate() override;
        void OnAfterUpdate() override;

        void Serialize(Engine::Archive& ar) override;

    private:
        ShotSystemLook m_ShotSystemLook;
    };
}
