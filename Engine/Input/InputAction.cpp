/*
 * Reads a two-axis value for an action from the primary touch and passes it through processors
 * named in text. AddBinding has InputProcessors::Parse build the chain once from a process-wide
 * registry, so a custom processor must be registered before a binding names it. ReadValueVector2
 * then reads the control of each binding, applies its chain in order and keeps the largest result.
 * An action gives zero unless enabled, and after Dispose it cannot be enabled again.
 */
#include "Engine/Input/InputAction.h"

#include "Engine/Core/Errors.h"
#include "Engine/Input/Touchscreen.h"

#include <cstdlib>
#include <optional>

namespace Engine
{
    namespace
    {
        std::map<std::string, InputProcessors::Factory, std::less<>>& Registry()
        {
            // Built on first use, so registering from another file's static initialisation already
            // finds the standard entries.
            static std::map<std::string, InputProcessors::Factory, std::less<>> registry = [] {
                std::map<std::string, InputProcessors::Factory, std::less<>> standard;
                standard["InvertVector2"] = [](const InputProcessors::Parameters& p) {
                    // A missing flag counts as set, so a bare "InvertVector2" flips both axes. A
                    // flag that is given must be exactly "true" to invert its axis.
                    auto flag = [&p](const char* key) {
                        auto found = p.find(key);
                        return found == p.end() || found->second == "true";
                    };
                    return std::make_unique<InvertVector2Processor>(flag("invertX"), flag("invertY"));
                };
                standard["ScaleVector2"] = [](const InputProcessors::Parameters& p) {
                    // A missing factor leaves its axis as it is: "ScaleVector2(x=2)" doubles x and
                    // keeps y. Text that does not start with a number reads as 0.
                    auto number = [&p](const char* key) {
                        auto found = p.find(key);
                        return found == p.end() ? 1.0f : std::strtof(found->second.c_str(), nullptr);
                    };
                    return std::make_unique<ScaleVector2Processor>(number("x"), number("y"));
                };
                return standard;
            }();
            return registry;
        }

        // Strips plain spaces only; a tab would stay part of the name or value.
        std::string_view Trim(std::string_view text)
        {
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            return text;
        }

        // The primary touch's control, or nothing without a touchscreen that has a slot.
        std::optional<Vector2> ReadControl(std::string_view path)
        {
            const Touchscreen* touchscreen = Touchscreen::Current();
            if (!touchscreen || touchscreen->Slots().empty()) return std::nullopt;
            const TouchSlot& primary = touchscreen->Slots().front();
            // Paths must match exactly; a binding with another path yields nothing and is skipped
            // by ReadValueVector2.
            if (path == "<Touchscreen>/position") return primary.Position;
            if (path == "<Touchscreen>/delta") return primary.Delta;
            return std::nullopt;
        }
    }

    Vector2 InvertVector2Processor::Process(const Vector2& value) const
    {
        return {m_InvertX ? -value.x : value.x, m_InvertY ? -value.y : value.y};
    }

    Vector2 ScaleVector2Processor::Process(const Vector2& value) const { return {value.x * m_X, value.y * m_Y}; }

    // Replaces an earlier factory of the same name for later Parse calls; chains already built
    // keep their processors.
    void InputProcessors::Register(std::string name, Factory factory) { Registry()[std::move(name)] = std::move(factory); }

    // Each round reads one processor and moves on. In
    // "InvertVector2(invertX=false),ScaleVector2(x=2)" the first round finds "(" at 13 and ")" at
    // 27, steps over the comma at 28 and leaves 29 as the start of the second.
    std::vector<std::shared_ptr<const InputProcessor>> InputProcessors::Parse(std::string_view text)
    {
        std::vector<std::shared_ptr<const InputProcessor>> chain;
        size_t at = 0;
        while (at < text.size())
        {
            // Whichever comes first decides: "(" opens a parameter list, so the commas inside it
            // do not split processors, while "," ends a name without parameters.
            const size_t open = text.find_first_of("(,", at);
            std::string_view name = Trim(text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
            Parameters parameters;
            size_t next = open == std::string_view::npos ? text.size() : open + 1;
            if (open != std::string_view::npos && text[open] == '(')
            {
                const size_t close = text.find(')', open);
                if (close == std::string_view::npos)
                    throw ArgumentError("processor '" + std::string(name) + "' has no closing parenthesis in '" + std::string(text) + "'");
                std::string_view list = text.substr(open + 1, close - open - 1);
                while (!list.empty())
                {
                    const size_t comma = list.find(',');
                    std::string_view pair = list.substr(0, comma);
                    const size_t equals = pair.find('=');
                    if (equals == std::string_view::npos)
                        throw ArgumentError("processor '" + std::string(name) + "' has a parameter without a value: '" + std::string(pair) + "'");
                    parameters.emplace(std::string(Trim(pair.substr(0, equals))), std::string(Trim(pair.substr(equals + 1))));
                    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
                }
                next = close + 1;
                // Without this step the next round would start at the comma, find an empty name
                // and throw.
                if (next < text.size() && text[next] == ',') ++next;
            }
            // Caught here are "A,,B" and a text of spaces alone. An empty text never enters the
            // loop and gives an empty chain.
            if (name.empty()) throw ArgumentError("a processor without a name in '" + std::string(text) + "'");
            auto factory = Registry().find(name);
            if (factory == Registry().end()) throw ArgumentError("unknown input processor '" + std::string(name) + "'");
            chain.push_back(factory->second(parameters));
            at = next;
        }
        return chain;
    }

    InputAction::InputAction(std::string name, InputActionType type) : m_Name(std::move(name)), m_Type(type) {}

    void InputAction::AddBinding(std::string path, std::string interactions, std::string_view processors, std::string groups)
    {
        if (m_Disposed) throw InvalidOperation("input action '" + m_Name + "' was disposed");
        // Parse throws on a bad text before push_back runs, so the list of bindings then stays as
        // it was.
        m_Bindings.push_back(Binding{std::move(path), std::move(interactions), InputProcessors::Parse(processors), std::move(groups)});
    }

    void InputAction::Enable()
    {
        // Ignored without an error after Dispose, whereas AddBinding throws.
        if (!m_Disposed) m_Enabled = true;
    }

    void InputAction::Disable() { m_Enabled = false; }

    void InputAction::Dispose()
    {
        m_Enabled = false;
        m_Disposed = true;
        m_Bindings.clear();
        m_Bindings.shrink_to_fit();
    }

    Vector2 InputAction::ReadValueVector2() const
    {
        if (!m_Enabled) return Vector2{0.0f};
        Vector2 best{0.0f};
        // Below any squared length, so the first readable binding is taken even when it reads
        // zero.
        float bestMagnitude = -1.0f;
        for (const Binding& binding : m_Bindings)
        {
            std::optional<Vector2> control = ReadControl(binding.Path);
            if (!control) continue;
            Vector2 value = *control;
            for (const auto& processor : binding.Processors) value = processor->Process(value);
            // Measured after processing, so a scale can decide which binding wins: (3, 0) and (0,
            // 4) compare as 9 and 16, and the second is kept. On a tie the earlier binding stays.
            const float magnitude = Math::SqrMagnitude(value);
            if (magnitude > bestMagnitude)
            {
                best = value;
                bestMagnitude = magnitude;
            }
        }
        return best;
    }
}
