#pragma once

#include "Framework/Common/ICancellable.h"
#include "Framework/Common/Location.h"

#include "Engine/Core/IdString.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Veltrane::Runtime::VisualScripting
{
    // The name of a run: a text, or a constant prefix and an identifier joined only when the text is
    // read, so that naming the runs a graph starts every tick costs no allocation (the identifier's
    // text is kept once, for good, the first time it names a run).
    class RunnerName
    {
    public:
        RunnerName() = default;
        RunnerName(std::string text) : m_Text(std::move(text)) {}
        RunnerName(const char* text) : m_Text(text ? text : "") {}
        // `prefix` must live for the whole program (a string literal).
        RunnerName(const char* prefix, const Engine::IdString& id);

        std::string String() const;
        operator std::string() const { return String(); }
        bool empty() const { return m_Prefix ? *m_Prefix == '\0' && m_Id->empty() : m_Text.empty(); }

        bool Equals(std::string_view text) const;
        friend bool operator==(const RunnerName& name, std::string_view text) { return name.Equals(text); }
        friend std::ostream& operator<<(std::ostream& out, const RunnerName& name) { return out << name.String(); }

    private:
        std::string m_Text;
        // Both set, or neither; then m_Text is empty.
        const char* m_Prefix = nullptr;
        const std::string* m_Id = nullptr;
    };

    // How an instruction list is run: a name for whoever watches runs ("Update:<node id>"), an
    // optional place the run belongs to, and an optional cancellation flag that the list polls
    // before each next instruction. The run holds the flag for as long as it lasts.
    struct RunnerConfig
    {
        RunnerName Name{};
        std::optional<Common::Location> Location{};
        std::shared_ptr<Common::ICancellable> Cancellation{};

        bool IsCancelled() const { return Cancellation && Cancellation->IsCancelled(); }

        static RunnerConfig Named(RunnerName name, std::shared_ptr<Common::ICancellable> cancellation = nullptr)
        {
            return RunnerConfig{std::move(name), std::nullopt, std::move(cancellation)};
        }
    };
}
