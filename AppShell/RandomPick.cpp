/*
 * Draws one entry of a text list with the shared random source and writes it to a label, or logs a
 * warning when it cannot.
 */
#include "AppShell/RandomPick.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

#include <algorithm>
#include <limits>

namespace Veltrane::Runtime::AppShell
{
    void PickRandomInto(const std::vector<std::string>& texts, const Engine::Ref<Engine::TextLabel>& label,
                        const char* emptyWarning, const char* noLabelWarning)
    {
        if (texts.empty())
        {
            Engine::Log::Warning(emptyWarning);
            return;
        }
        // The index is 32-bit, so the count is capped at 2147483647 instead of turning negative in
        // the cast.
        const auto count = static_cast<int32_t>(std::min<size_t>(texts.size(), std::numeric_limits<int32_t>::max()));
        const int32_t index = Engine::Random::Shared().Range(0, count);
        Engine::TextLabel* target = label.Get();
        if (!target || !target->IsAlive())
        {
            Engine::Log::Warning(noLabelWarning);
            return;
        }
        target->SetText(texts[static_cast<size_t>(index)]);
    }
}
