#pragma once

#include "Framework/Common/ICancellable.h"
#include "Framework/Common/Location.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Veltrane::Runtime::VisualScripting
{
    // How an instruction list is run: a name for whoever watches runs ("Update:<node id>"), an
    // optional place the run belongs to, and an optional cancellation flag that the list polls
    // before each next instruction. The run holds the flag for as long as it lasts.
    struct RunnerConfig
    {
        std::string Name{};
        std::optional<Common::Location> Location{};
        std::shared_ptr<Common::ICancellable> Cancellation{};

        bool IsCancelled() const { return Cancellation && Cancellation->IsCancelled(); }

        static RunnerConfig Named(std::string name, std::shared_ptr<Common::ICancellable> cancellation = nullptr)
        {
            return RunnerConfig{std::move(name), std::nullopt, std::move(cancellation)};
        }
    };
}
