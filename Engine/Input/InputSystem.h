#pragma once

#include "Engine/Input/PointerEventQueue.h"
#include "Engine/Scene/Scene.h"

namespace Engine
{
    // The input phase of the frame: the touchscreen applies what its fingers did since the last frame,
    // each finger's down, moves and up become pointer events, and the pointer events are delivered to
    // the user interface, all before physics and before any component runs.
    class InputSystem final : public SceneSystem
    {
    public:
        explicit InputSystem(Scene& scene);

        // The scene's input system, made and added to the scene on first use.
        static InputSystem& Of(Scene& scene) { return scene.Service<InputSystem>(); }

        SystemPhase Phase() const override { return SystemPhase::Input; }
        void EarlyUpdate() override;

        PointerEventQueue& Pointers() { return m_Pointers; }

    private:
        Scene& m_Scene;
        PointerEventQueue m_Pointers;
    };
}
