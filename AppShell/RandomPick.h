#pragma once

#include "Engine/Scene/Ref.h"
#include "Engine/UI/TextLabel.h"

#include <string>
#include <vector>

namespace Veltrane::Runtime::AppShell
{
    // Writes a uniformly drawn entry of the list into the label. An empty list logs `emptyWarning`
    // and draws nothing; otherwise the index is drawn first, so a missing label (which logs
    // `noLabelWarning`) still consumes one number of the shared random source.
    void PickRandomInto(const std::vector<std::string>& texts, const Engine::Ref<Engine::TextLabel>& label,
                        const char* emptyWarning, const char* noLabelWarning);
}
