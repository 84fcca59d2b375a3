/*
 * Turns numbers into text, fills numbered placeholders, splits identifiers into words and finds
 * the candidate names closest to a given one. Format copies its pattern in one pass from left to
 * right and leaves the reading of an index to ParseIndex, while Nearest scores its candidates with
 * EditDistance. Letters and digits are recognised in their ASCII ranges, whatever the locale, and
 * no function keeps state between calls.
 */
#include "Engine/Core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine::Text
{
    namespace
    {
        bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
        bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
        bool IsDigit(char c) { return c >= '0' && c <= '9'; }

        template <typename T>
        std::string FloatingToText(T value)
        {
            // Handled before fmt, which would write "nan" and "inf".
            if (std::isnan(value)) return "NaN";
            if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
            return fmt::format("{}", value);
        }

        // Reads the digits of "{N}" starting just after the brace. Answers the position of the closing
        // brace, or npos when the text there is not a plain index.
        size_t ParseIndex(std::string_view pattern, size_t start, size_t& index)
        {
            size_t position = start;
            index = 0;
            bool overflow = false;
            while (position < pattern.size() && IsDigit(pattern[position]))
            {
                // Stopping here keeps index at 1000000009 or less, so it cannot wrap even a 32-bit
                // size_t. The remaining digits are still consumed, so that the closing brace is
                // found.
                if (index > 100000000) overflow = true;
                else index = index * 10 + static_cast<size_t>(pattern[position] - '0');
                ++position;
            }
            if (position == start || position >= pattern.size() || pattern[position] != '}')
                return std::string_view::npos;
            // No argument list is this long, so the bounds check in Format fails and the
            // placeholder is kept as written.
            if (overflow) index = static_cast<size_t>(-1);
            return position;
        }
    }

    std::string ToText(double value) { return FloatingToText(value); }
    std::string ToText(float value) { return FloatingToText(value); }
    std::string ToText(long long value) { return fmt::format("{}", value); }
    std::string ToText(unsigned long long value) { return fmt::format("{}", value); }

    std::string Format(std::string_view pattern, std::span<const std::string> args)
    {
        std::string result;
        result.reserve(pattern.size());
        size_t i = 0;
        while (i < pattern.size())
        {
            char c = pattern[i];
            // Pairs are tested before placeholders, so "{{0}}" gives "{0}": the first pair becomes
            // one brace, the 0 is copied and the last pair becomes the other.
            bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
            if ((c == '{' || c == '}') && doubled)
            {
                result += c;
                i += 2;
                continue;
            }
            if (c == '{')
            {
                size_t index = 0;
                size_t close = ParseIndex(pattern, i + 1, index);
                if (close != std::string_view::npos)
                {
                    // The argument goes straight to the result and is not scanned again, so braces
                    // inside it stay as they are.
                    if (index < args.size()) result += args[index];
                    else result.append(pattern.substr(i, close + 1 - i));
                    i = close + 1;
                    continue;
                }
            }
            result += c;
            ++i;
        }
        return result;
    }

    std::string Humanize(std::string_view identifier)
    {
        if (identifier.starts_with("m_")) identifier.remove_prefix(2);
        std::string result;
        result.reserve(identifier.size() + 4);
        bool pendingSpace = false;
        for (size_t i = 0; i < identifier.size(); ++i)
        {
            char c = identifier[i];
            if (c == '_' || c == ' ')
            {
                // The space is written only when another character follows, so "__a__b_" becomes
                // "A b", with nothing at either end.
                pendingSpace = !result.empty();
                continue;
            }
            // A non-empty result means i is at least 1, so reading identifier[i - 1] is in range.
            if (!result.empty() && !pendingSpace)
            {
                char previous = identifier[i - 1];
                // The '\0' past the end is not a small letter, so a closing run of capitals stays
                // whole: "PlayerID" gives "Player ID".
                char next = i + 1 < identifier.size() ? identifier[i + 1] : '\0';
                // A word starts at a capital after a small letter, at a number after a letter, and at
                // the last capital of a run when a small letter follows ("HTTPServer", "2DPosition").
                pendingSpace = (IsLower(previous) && (IsUpper(c) || IsDigit(c))) ||
                               (IsUpper(previous) && IsDigit(c)) ||
                               ((IsUpper(previous) || IsDigit(previous)) && IsUpper(c) && IsLower(next));
            }
            if (pendingSpace) result += ' ';
            pendingSpace = false;
            result += c;
        }
        if (!result.empty() && IsLower(result[0])) result[0] = static_cast<char>(result[0] - 'a' + 'A');
        return result;
    }

    size_t EditDistance(std::string_view a, std::string_view b)
    {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        // Three rows of the optimal-string-alignment table are enough.
        std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
        // Row 0: reaching the first j characters of b from an empty text takes j insertions.
        for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
        for (size_t i = 1; i <= a.size(); ++i)
        {
            current[0] = i;
            for (size_t j = 1; j <= b.size(); ++j)
            {
                const size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
                // In order: delete from a, insert from b, then substitute, or match at no cost.
                current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
                // A swap builds on the row two back: for "ab" and "ba" it gives before[0] + 1 = 1,
                // where two substitutions would cost 2.
                if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                    current[j] = std::min(current[j], before[j - 2] + 1);
            }
            // Afterwards before holds row i - 1, previous holds row i, and current holds the
            // oldest row, ready to be overwritten.
            std::swap(before, previous);
            std::swap(previous, current);
        }
        // The swaps leave the last finished row in previous. With a empty it is still row 0, so
        // the answer is the length of b.
        return previous[b.size()];
    }

    std::vector<std::string> Nearest(std::string_view word, std::span<const std::string> candidates, size_t count)
    {
        // Words of up to 11 characters allow 2 edits, and 12 characters allow 3.
        const size_t limit = std::max<size_t>(2, word.size() / 4);
        std::vector<std::pair<size_t, size_t>> scored; // distance, candidate index
        // An exact match is left out, but a candidate that differs only in case scores 0 and beats
        // the rest.
        for (size_t i = 0; i < candidates.size(); ++i)
            if (size_t distance = EditDistance(word, candidates[i]); distance <= limit && candidates[i] != word)
                scored.emplace_back(distance, i);
        // Stability keeps equal distances in the candidates' order.
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // A text repeated among the candidates is listed once and does not use up count.
        std::vector<std::string> nearest;
        // Only the closest: a far second guess misleads more than it helps.
        for (size_t i = 0; i < scored.size() && nearest.size() < count && scored[i].first == scored[0].first; ++i)
            if (std::find(nearest.begin(), nearest.end(), candidates[scored[i].second]) == nearest.end())
                nearest.push_back(candidates[scored[i].second]);
        return nearest;
    }
}
