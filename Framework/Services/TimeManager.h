#pragma once

#include "Engine/Core/FlatMap.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <optional>

namespace Veltrane::Runtime::Common
{
    // A time-scale request for one layer. Delay and duration count unscaled seconds, so a slowed
    // or stopped game still gets its time back.
    struct TimeScaleRequest
    {
        float Scale = 1.0f;
        float Delay = 0.0f;
        float Duration = 0.0f;
    };

    // Time scaling by layer (hit pauses use one layer; whoever else slows the game uses another).
    // A layer is live from `Delay` after its request until `Duration` later (the end excluded), in
    // unscaled time; the engine's time scale is the smallest scale among live layers, and 1 when
    // no layer is live. A new request on a layer replaces whatever it held, pending or live. A
    // scale must be finite and not negative (else Engine::ArgumentOutOfRange, and nothing changes);
    // a negative delay counts as 0; a duration of 0 or less (or NaN) never goes live.
    //
    // The scale is worked out at every request and once per frame in this component's update, and
    // applies, as every time-scale change does, from the next frame's delta on. Each change of the
    // engine's scale is written to the scene's records under "TimeScale" ("0.05"). Disabling or
    // destroying the manager gives the scale back to 1. One per scene, made on first use (Instance).
    class TimeManager : public Engine::Component
    {
    public:
        static TimeManager& Instance();

        void SetTimeScale(const TimeScaleRequest& request, int32_t layer);

        // The layer's scale while it is live; none while it is pending or when it holds nothing.
        std::optional<float> LiveScale(int32_t layer) const;
        // Whether the layer holds a request, pending or live.
        bool HasLayer(int32_t layer) const { return m_Layers.contains(layer); }

        // The smallest scale among live layers, 1 when none.
        float CurrentScale() const;

    protected:
        void Update() override { Refresh(); }
        void OnDisable() override;

    private:
        struct Layer
        {
            float Scale = 1.0f;
            float Start = 0.0f;
            float End = 0.0f;
        };

        // Drops the layers that have ended and sets the engine's scale.
        void Refresh();
        void Apply(float scale);

        Engine::FlatMap<int32_t, Layer> m_Layers;
        bool m_Applied = false;
    };
}
