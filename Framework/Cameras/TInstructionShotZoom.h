#pragma once

#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Instruction.h"

namespace Veltrane::Runtime::Cameras
{
    class ShotSystemZoom;

    // Base of the instructions that act on the zoom of a camera shot: its shot property names the
    // object of a shot camera.
    //
    // Stored field: m_Shot (object property, none).
    class TInstructionShotZoom : public VisualScripting::Instruction
    {
    public:
        const Common::PropertyGetGameObject& Shot() const { return m_Shot; }
        void SetShot(Common::PropertyGetGameObject shot) { m_Shot = std::move(shot); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        // The zoom system of the named shot, resolved with the context; null when the object, its shot
        // camera, its shot type or the zoom system is missing.
        ShotSystemZoom* GetZoomSystem(const Common::Args& args) const;

    private:
        Common::PropertyGetGameObject m_Shot;
    };
}
