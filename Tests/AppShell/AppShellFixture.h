#pragma once

#include "AppShell/RegisterAppShell.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Services/ServiceTypes.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrane::Runtime::AppShell::Testing
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    // The target of the scene events under test: each call shows up as a "scene-event" record.
    class Probe final : public Engine::Component
    {
    public:
        void Hit() {}
        void Serialize(Engine::Archive&) override {}
    };

    // A scene with the app shell registered, the log captured, and helpers for time and records.
    class AppShellFixture : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            Engine::RegisterServiceTypes();
            RegisterAppShell();
            static bool registered = false;
            if (registered) return;
            registered = true;
            Engine::TypeRegistry::Instance().Register<Probe, Engine::Component>("Probe");
            Engine::SceneOperations::Register<Probe>("Hit", &Probe::Hit);
        }

        void TearDown() override { Engine::Time::SetTimeScale(1.0f); }

        template <class T>
        T& Add(const std::string& name)
        {
            Engine::GameObject* object = scene.Find(name);
            if (!object) object = &scene.CreateGameObject(name);
            return object->AddComponent<T>();
        }

        // An event that calls Probe.Hit on a new object of that name.
        void Wire(Engine::SceneEvent& event, const std::string& probeName)
        {
            event.AddCall(Add<Probe>(probeName).GetGameObject(), "Hit");
        }

        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) scene.Step(FRAME);
        }

        // Steps until the scaled game time has reached `time`.
        void StepTo(float time)
        {
            while (Engine::Time::GameTime() < time) scene.Step(FRAME);
        }

        static Engine::Scheduler& Scheduler() { return Engine::Scheduler::Instance(); }
        Engine::DeviceInfo& Device() { return scene.Service<Engine::DeviceInfo>(); }

        std::vector<std::string> Texts(const std::string& category) const
        {
            std::vector<std::string> texts;
            for (const Engine::SceneRecord& record : scene.Records())
                if (record.Category == category) texts.push_back(record.Text);
            return texts;
        }

        int Count(const std::string& category, const std::string& text) const
        {
            int count = 0;
            for (const Engine::SceneRecord& record : scene.Records())
                count += record.Category == category && record.Text == text ? 1 : 0;
            return count;
        }

        std::vector<std::string> Warnings() const
        {
            std::vector<std::string> texts;
            for (const Engine::LogEntry& entry : log.Entries())
                if (entry.Level >= Engine::LogLevel::Warning) texts.push_back(entry.Message);
            return texts;
        }

        // Declared first: what the scene logs while it is torn down is still captured.
        Engine::LogCapture log;
        Engine::Scene scene;
    };
}
