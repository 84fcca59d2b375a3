/*
 * Keeps one timed request per layer and sets the engine's time scale to the lowest one in force,
 * or 1 when there is none. Times are unscaled, so a request that stops game time still runs out.
 * Refresh drops finished requests and applies the result; disabling the component clears them all
 * and undoes an applied scale.
 */
#include "Framework/Services/TimeManager.h"

#include "Framework/Services/SceneService.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Veltrane::Runtime::Common
{
    TimeManager& TimeManager::Instance() { return Detail::SceneService<TimeManager>("Time Manager"); }

    void TimeManager::SetTimeScale(const TimeScaleRequest& request, int32_t layer)
    {
        // Refused here, as the engine would refuse it, rather than failing in every later update.
        if (!(request.Scale >= 0.0f) || std::isinf(request.Scale))
            throw Engine::ArgumentOutOfRange("scale", "Time scale must be finite and not negative");
        const float now = Engine::Time::UnscaledTime();
        // At unscaled time 10, a delay of 0.5 and a duration of 2 put the request in force from
        // 10.5 up to, but not including, 12.5. A duration of 0 is never in force, so without a
        // delay it just clears the layer.
        const float start = now + (request.Delay > 0.0f ? request.Delay : 0.0f);
        const float duration = request.Duration > 0.0f ? request.Duration : 0.0f;
        m_Layers[layer] = Layer{request.Scale, start, start + duration};
        Refresh();
    }

    std::optional<float> TimeManager::LiveScale(int32_t layer) const
    {
        auto found = m_Layers.find(layer);
        if (found == m_Layers.end()) return std::nullopt;
        const float now = Engine::Time::UnscaledTime();
        if (now < found->second.Start || now >= found->second.End) return std::nullopt;
        return found->second.Scale;
    }

    float TimeManager::CurrentScale() const
    {
        const float now = Engine::Time::UnscaledTime();
        float scale = 1.0f;
        // Lets the first live request replace the default 1 instead of being capped by it: 1.5
        // alone gives 1.5, and 1.5 beside 0.2 gives 0.2.
        bool any = false;
        for (const auto& [layer, entry] : m_Layers)
        {
            if (now < entry.Start || now >= entry.End) continue;
            scale = any ? std::min(scale, entry.Scale) : entry.Scale;
            any = true;
        }
        return scale;
    }

    void TimeManager::Refresh()
    {
        const float now = Engine::Time::UnscaledTime();
        erase_if(m_Layers, [now](const auto& entry) { return now >= entry.second.End; });
        Apply(CurrentScale());
    }

    void TimeManager::Apply(float scale)
    {
        m_Applied = true;
        if (Engine::Time::TimeScale() == scale) return;
        Engine::Time::SetTimeScale(scale);
        fmt::format_to(std::back_inserter(GetScene().BeginRecord("TimeScale")), "{}", scale);
    }

    void TimeManager::OnDisable()
    {
        m_Layers.clear();
        if (m_Applied) Apply(1.0f);
        // Must come last, because Apply sets the flag again.
        m_Applied = false;
    }
}
