#pragma once

#include <array>
#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Text
{
    // Texts for Format's arguments, as designer-facing titles show them.
    inline std::string ToText(std::string_view text) { return std::string(text); }
    inline std::string ToText(const char* text) { return text ? std::string(text) : std::string(); }
    inline std::string ToText(char character) { return std::string(1, character); }
    // "True" and "False", as the framework's C#-styled titles spell them.
    inline std::string ToText(bool value) { return value ? "True" : "False"; }
    // The shortest text that reads back as the same number: 0.5 -> "0.5", 2.0 -> "2", 1e21 -> "1e+21".
    // NaN and infinities read "NaN", "Infinity" and "-Infinity".
    std::string ToText(double value);
    std::string ToText(float value);
    std::string ToText(long long value);
    std::string ToText(unsigned long long value);

    template <typename T>
        requires std::integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>)
    std::string ToText(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return ToText(static_cast<long long>(value));
        else
            return ToText(static_cast<unsigned long long>(value));
    }

    template <typename T>
    concept TextConvertible = requires(const T& value) {
        { ToText(value) } -> std::same_as<std::string>;
    };

    // Positional formatting: "{0}" is replaced by the first argument, "{1}" by the second, and so on.
    // "{{" and "}}" stand for single braces. Nothing here throws: a placeholder without an argument,
    // an unclosed brace or anything else between braces (such as "{0:F2}") stays as written.
    std::string Format(std::string_view pattern, std::span<const std::string> args);

    inline std::string Format(std::string_view pattern, std::initializer_list<std::string> args)
    {
        return Format(pattern, std::span<const std::string>(args.begin(), args.size()));
    }

    template <typename... Args>
        requires(TextConvertible<Args> && ...)
    std::string Format(std::string_view pattern, const Args&... args)
    {
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        return Format(pattern, std::span<const std::string>(texts));
    }

    // Turns an identifier into words for display: "FinishStrike" -> "Finish Strike", "myValue" ->
    // "My Value", "HTTPServer" -> "HTTP Server", "Value2D" -> "Value 2D", "m_Power" -> "Power". An "m_"
    // prefix is dropped, underscores become single spaces, and the first letter is capitalised; the
    // case of the other letters is kept.
    std::string Humanize(std::string_view identifier);

    // The number of single-character insertions, deletions, substitutions and swaps of two neighbours
    // that turn one text into the other, ignoring case ("m_Tiem" -> "m_Time" is 1).
    size_t EditDistance(std::string_view a, std::string_view b);

    // The candidates closest to `word` by EditDistance, all at the same smallest distance (in the
    // candidates' order), at most `count` of them, and only when near enough to be a likely slip: within
    // a quarter of the word's length, and at least 2. Empty when none is.
    std::vector<std::string> Nearest(std::string_view word, std::span<const std::string> candidates, size_t count = 1);
}
