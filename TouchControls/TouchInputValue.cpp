/*
 * Picks one finger's travel out of the touchscreen's slots by where on the screen that finger is.
 * The touch input value asks HasTouchSlots first; while it holds, the value comes from Read, which
 * tests slot positions with Contains, and otherwise from an input action named by ActionName.
 * Nothing is kept between calls, so the device is looked up afresh each time.
 */
#include "TouchControls/TouchInputValue.h"

#include "Engine/Core/Errors.h"
#include "Engine/Device/Screen.h"
#include "Engine/Input/Touchscreen.h"
#include "Engine/Scene/Scene.h"

#include <string>

namespace Veltrane::Runtime::Common
{
    namespace TouchRegions
    {
        // True means that slots exist, not that a finger is down, so a touchscreen with slots
        // keeps the fallback action out of use even while nobody touches it.
        bool HasTouchSlots()
        {
            const Engine::Touchscreen* touchscreen = Engine::Touchscreen::Current();
            return touchscreen && !touchscreen->Slots().empty();
        }

        const char* ActionName(TouchRegion region)
        {
            switch (region)
            {
                case TouchRegion::FullTouch: return "Full Touch For Mobile";
                case TouchRegion::HalfLeft: return "Half-Left Touch For Mobile";
                case TouchRegion::HalfRight: return "Half-Right Touch For Mobile";
                case TouchRegion::SafeTouch: return "Safe Touch For Mobile";
            }
            throw Engine::ArgumentOutOfRange("touch region " + std::to_string(static_cast<int32_t>(region)));
        }

        bool Contains(TouchRegion region, const Engine::Vector2& p, float w2, float h2)
        {
            switch (region)
            {
                case TouchRegion::FullTouch: return true;
                case TouchRegion::HalfLeft: return p.x < w2;
                case TouchRegion::HalfRight: return p.x > w2;
                // On a 1920 x 1080 screen the halves are 960 and 540: (300, 700) passes, (300,
                // 200) fails, and x = 960 fails at any height.
                case TouchRegion::SafeTouch: return p.x > w2 || (p.y > h2 && p.x < w2);
            }
            throw Engine::ArgumentOutOfRange("touch region " + std::to_string(static_cast<int32_t>(region)));
        }

        Engine::Vector2 Read(TouchRegion region, bool invertX, bool invertY)
        {
            const Engine::Touchscreen* touchscreen = Engine::Touchscreen::Current();
            if (!touchscreen || touchscreen->Slots().empty()) return Engine::Vector2{0.0f};
            const auto slots = touchscreen->Slots();
            Engine::Scene* scene = Engine::Scene::Current();
            const Engine::Screen& screen = scene->Service<Engine::Screen>();
            const auto halfWidth = static_cast<float>(screen.Width() / 2);
            const auto halfHeight = static_cast<float>(screen.Height() / 2);
            // Full Touch looks at slot 0 alone; a slot's phase is never looked at (lifted fingers keep
            // their last position and take part).
            const size_t count = region == TouchRegion::FullTouch ? 1 : slots.size();
            for (size_t i = 0; i < count; ++i)
            {
                const Engine::TouchSlot& slot = slots[i];
                if (!Contains(region, slot.Position, halfWidth, halfHeight)) continue;
                // The first match ends the search even if its travel is zero: for HalfLeft, a
                // resting finger in slot 0 hides a moving one in slot 1.
                return {invertX ? -slot.Delta.x : slot.Delta.x, invertY ? -slot.Delta.y : slot.Delta.y};
            }
            return Engine::Vector2{0.0f};
        }
    }
}
