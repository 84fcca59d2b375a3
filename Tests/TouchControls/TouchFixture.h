#pragma once

#include "TouchControls/RegisterTouchControls.h"

#include "Framework/Characters/Character.h"
#include "Framework/Input/TouchStick.h"

#include "Engine/Device/Screen.h"
#include "Engine/Input/Touchscreen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltrane::Runtime::Common::TouchTesting
{
    inline constexpr float FRAME = 1.0f / 64.0f;

    // A scene with a sized screen, a touchscreen of four slots and, on request, a player and a touch
    // area holding a floating stick (area > [Label, Surface > Handle], as the drag-force stick finds it).
    class TouchFixture : public ::testing::Test
    {
    protected:
        TouchFixture() { RegisterTouchControls(); }

        void SetUp() override
        {
            scene.Service<Engine::Screen>().SetSize(1920, 1080);
            Touch().Attach(4);
        }

        Engine::Touchscreen& Touch() { return scene.Service<Engine::Touchscreen>(); }
        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) scene.Step(FRAME);
        }

        Characters::Character& MakePlayer()
        {
            Engine::GameObject& object = scene.CreateGameObject("Hero");
            object.SetTag("Player");
            return object.AddComponent<Characters::Character>();
        }

        // The area covers the whole screen; the surface is 200 pixels wide, so 100 pixels of offset is a
        // stick value of 1.
        template <class THandler>
        THandler& MakeStickArea(const std::string& tag = "Untagged", bool setReferences = true)
        {
            area = &scene.CreateGameObject("Area");
            area->SetTag(tag);
            area->GetTransform().SetPosition({960.0f, 540.0f, 0.0f});
            area->AddComponent<Engine::RectTransform>().SetSizeDelta({1920.0f, 1080.0f});
            Engine::GameObject& label = scene.CreateGameObject("Label", area);
            (void)label;
            surfaceObject = &scene.CreateGameObject("Surface", area);
            surface = &surfaceObject->AddComponent<Engine::RectTransform>();
            surface->SetSizeDelta({200.0f, 200.0f});
            stick = &surfaceObject->AddComponent<TouchStick>();
            Engine::GameObject& knob = scene.CreateGameObject("Handle", surfaceObject);
            handle = &knob.AddComponent<Engine::RectTransform>();
            THandler& handler = area->AddComponent<THandler>();
            if (setReferences) handler.SetReferences(stick, surface, handle);
            return handler;
        }

        Engine::Scene scene;
        Engine::GameObject* area = nullptr;
        Engine::GameObject* surfaceObject = nullptr;
        Engine::RectTransform* surface = nullptr;
        Engine::RectTransform* handle = nullptr;
        TouchStick* stick = nullptr;
    };
}
