/*
 * Times a frame of a plain scene, a scheduler yield, the touch path and a soft-lock camera, and
 * reports the heap allocations of each. The benchmarks share one pattern: build the scene, run it
 * untimed to settle, read the allocation count, run the timed loop, then divide the difference by
 * the iterations. Setup has to stay ahead of the first reading, or its allocations are charged to
 * the frames. The plain scene and the touch path turn an allocation into an error, while the other
 * two just report the figure.
 */
#include "Bench/AllocationCounter.h"

#include "Melee/Runtime/Cameras/ShotTypeSoftLock.h"
#include "TouchControls/FullTouch/FullTouch.h"
#include "TouchControls/HalfLeft/HalfLeft.h"
#include "TouchControls/HalfRight/HalfRight.h"
#include "TouchControls/SafeTouch/SafeTouch.h"
#include "TouchControls/UlvanoStickHandlers.h"

#include "Framework/Cameras/CameraBase.h"
#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Characters/Character.h"
#include "Framework/Characters/PlayerMovement.h"
#include "Framework/Input/RegisterInput.h"
#include "Framework/Input/TouchStick.h"

#include "Engine/Device/Screen.h"
#include "Engine/Input/Touchscreen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/UI/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
    // A power of two, so a float holds it exactly: 64 frames add up to exactly one second, with no
    // rounding drift.
    constexpr float FRAME = 1.0f / 64.0f;

    // Does as little as an Update can, so the measured time is mostly the scene's own work of
    // reaching 1,000 components.
    class Spinner : public Engine::Component
    {
    public:
        float Angle = 0.0f;

    protected:
        void Update() override { Angle += 1.0f; }
    };

    // One frame of a static scene: 1,000 objects with one plain component each.
    void SceneFrame1000Objects(benchmark::State& state)
    {
        Engine::Scene scene;
        for (int i = 0; i < 1000; ++i) scene.CreateGameObject("Object").AddComponent<Spinner>();
        // The first step runs outside the measurement, so work done once for new objects is not
        // counted as part of a frame.
        scene.Step(FRAME);
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) scene.Step(FRAME);
        const double allocations = static_cast<double>(Bench::Allocations() - before);
        state.counters["allocs_per_frame"] = benchmark::Counter(allocations / static_cast<double>(state.iterations()));
        // Tests the total rather than the average: one allocation in 1,000,000 frames would show
        // as 0.000001 per frame and still mark the run as an error.
        if (allocations > 0) state.SkipWithError("a frame of a static scene allocated");
    }
    BENCHMARK(SceneFrame1000Objects);

    Engine::Task YieldForever(int64_t* resumes)
    {
        for (;;)
        {
            // The yield comes before the increment, so starting the task counts nothing: the count
            // is 0 after the call and n after n resumes.
            co_await Engine::Yield();
            ++*resumes;
        }
    }

    // One yield and its resume by the scheduler pump.
    void YieldAndResume(benchmark::State& state)
    {
        Engine::Scene scene;
        int64_t resumes = 0;
        YieldForever(&resumes);
        // One untimed pump takes the first resume out of the figures.
        Engine::Scheduler::Instance().Pump();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) Engine::Scheduler::Instance().Pump();
        // The right side of an assignment is evaluated first (since C++17), so the count is read
        // before the counters map can allocate its new entry.
        state.counters["allocs_per_resume"] =
            benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations()));
        benchmark::DoNotOptimize(resumes);
    }
    BENCHMARK(YieldAndResume);

    // One frame of the touch path: a finger drags the floating movement stick (input phase, pointer
    // delivery, the stick), the player's movement reads it, and the sixteen touch input values are read
    // against two moving fingers. Reading allocates nothing.
    void TouchPathFrame(benchmark::State& state)
    {
        using namespace Veltrane::Runtime;
        // The fallback actions' processors.
        Common::RegisterInput();
        Engine::Scene scene;
        scene.Service<Engine::Screen>().SetSize(1920, 1080);
        Engine::Touchscreen& touch = scene.Service<Engine::Touchscreen>();
        touch.Attach();
        Engine::GameObject& hero = scene.CreateGameObject("Hero");
        hero.SetTag("Player");
        hero.AddComponent<Characters::Character>();
        hero.AddComponent<Characters::PlayerMovement>();
        Engine::GameObject& area = scene.CreateGameObject("Area");
        area.GetTransform().SetPosition({480, 540, 0});
        area.AddComponent<Engine::RectTransform>().SetSizeDelta({960, 1080});
        Engine::GameObject& surfaceObject = scene.CreateGameObject("Surface", &area);
        auto& surface = surfaceObject.AddComponent<Engine::RectTransform>();
        surface.SetSizeDelta({200, 200});
        auto& stick = surfaceObject.AddComponent<Common::TouchStick>();
        auto& handle = scene.CreateGameObject("Handle", &surfaceObject).AddComponent<Engine::RectTransform>();
        area.AddComponent<UlvanoCharacterMovementHandler>().SetReferences(&stick, &surface, &handle);

        // Eight values held by their base type, so each Read is a virtual call as it would be in
        // play; two passes over them make the sixteen reads.
        std::unique_ptr<Common::TInputValueVector2> values[] = {
            std::make_unique<Common::InputValueVector2FullTouchUlvano>(), std::make_unique<Common::InputValueVector2FullTouchUlvanoYZ>(),
            std::make_unique<Common::InputValueVector2HalfLeftUlvano>(), std::make_unique<Common::InputValueVector2HalfLeftUlvanoXY>(),
            std::make_unique<Common::InputValueVector2HalfRightUlvano>(), std::make_unique<Common::InputValueVector2HalfRightUlvanoXY>(),
            std::make_unique<Common::InputValueVector2HalfRightAndHalfLeftHeightUlvano>(),
            std::make_unique<Common::InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertXY>()};
        // Each value is started before its first Read and disposed of after the timed loop, which
        // keeps both steps out of the figures.
        for (auto& value : values) value->OnStartup();

        // Finger 0 then moves between x 350 and 450 and finger 1 between 1370 and 1430, so each
        // stays on its own side of the screen's middle at 960.
        touch.Press(0, {400, 500});
        touch.Press(1, {1400, 800});
        float angle = 0.0f;
        auto frame = [&] {
            // Moves both fingers every frame, so there is fresh input to deliver; a full turn
            // takes about 63 frames (6.28 / 0.1).
            angle += 0.1f;
            touch.Move(0, {400 + 50 * std::cos(angle), 500 + 50 * std::sin(angle)});
            touch.Move(1, {1400 + 30 * std::sin(angle), 800});
            scene.Step(FRAME);
            Engine::Vector2 sum{0.0f};
            // Sixteen reads: each region's plain and inverted members, twice.
            for (int pass = 0; pass < 2; ++pass)
                for (auto& value : values) sum += value->Read();
            // Keeps the sum in use, so the compiler cannot drop the reads that produce it.
            benchmark::DoNotOptimize(sum);
        };
        for (int i = 0; i < 8; ++i) frame();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) frame();
        const double allocations = static_cast<double>(Bench::Allocations() - before);
        state.counters["allocs_per_frame"] = benchmark::Counter(allocations / static_cast<double>(state.iterations()));
        if (allocations > 0) state.SkipWithError("the touch path allocated");
        for (auto& value : values) value->OnDispose();
    }
    BENCHMARK(TouchPathFrame);

    // One frame of a fight seen through the soft-lock shot: the player, its target, the shot camera
    // and the camera base.
    void SoftLockShotFrame(benchmark::State& state)
    {
        using namespace Veltrane::Runtime;
        Engine::Scene scene;
        Engine::GameObject& hero = scene.CreateGameObject("Hero");
        hero.SetTag("Player");
        auto& character = hero.AddComponent<Characters::Character>();
        Engine::GameObject& foe = scene.CreateGameObject("Foe");
        foe.GetTransform().SetPosition({2, 0, 3});
        foe.AddComponent<Characters::Character>();
        // The target is set before the first frame, so the warm-up already runs with the soft
        // lock's subject in place.
        character.Combat().Targets().SetPrimary(&foe);
        Engine::GameObject& shotObject = scene.CreateGameObject("Shot");
        auto& shot = shotObject.AddComponent<Cameras::ShotCamera>(std::make_unique<Melee::ShotTypeSoftLock>());
        Engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 2, -5});
        cameraObject.AddComponent<Cameras::CameraBase>().ChangeShot(&shot);
        float angle = 0.0f;
        auto frame = [&] {
            // The foe circles the origin at radius 3, one turn in about 126 frames (6.28 / 0.05),
            // so the shot has a new direction to follow each frame. Its starting position is
            // replaced on the first call.
            angle += 0.05f;
            foe.GetTransform().SetPosition({3 * std::cos(angle), 0, 3 * std::sin(angle)});
            scene.Step(FRAME);
        };
        for (int i = 0; i < 8; ++i) frame();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) frame();
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations()));
    }
    BENCHMARK(SoftLockShotFrame);
}

// The library's own main is enough here: the limits are enforced inside the benchmarks with
// SkipWithError, and nothing in these benchmarks fills Bench::Failures.
BENCHMARK_MAIN();
