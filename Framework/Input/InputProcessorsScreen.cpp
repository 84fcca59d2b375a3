/*
 * Scales two-axis input by the current screen size or frame time, read afresh on every call, and
 * answers zero where the divisor is not positive.
 */
#include "Framework/Input/InputProcessorsScreen.h"

#include "Engine/Device/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

namespace Veltrane::Runtime::Common
{
    Engine::Vector2 DivideByScreenSizeProcessor::Process(const Engine::Vector2& value) const
    {
        Engine::Scene* scene = Engine::Scene::Current();
        if (!scene) return Engine::Vector2{0.0f};
        const Engine::Screen& screen = scene->Service<Engine::Screen>();
        const float width = static_cast<float>(screen.Width());
        const float height = static_cast<float>(screen.Height());
        // Each axis is guarded separately: x = 960 on a 1920-pixel width gives 0.5, even if the
        // height is 0.
        return {width > 0.0f ? value.x / width : 0.0f, height > 0.0f ? value.y / height : 0.0f};
    }

    Engine::Vector2 DivideByUnscaledDeltaTimeProcessor::Process(const Engine::Vector2& value) const
    {
        const float delta = Engine::Time::UnscaledDeltaTime();
        // A travel of 5 in 0.02 seconds gives 250 per second.
        return delta > 0.0f ? value / delta : Engine::Vector2{0.0f};
    }
}
