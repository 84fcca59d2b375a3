/*
 * Parses numbers written in a region's notation and keeps the process-wide current culture.
 * ParseNumber moves one index through the text, copies just the digits into a buffer and folds the
 * number of fraction digits into the exponent, so the final conversion no longer depends on the
 * culture. CultureScope swaps the current culture and puts the old one back, so nested scopes must
 * end in reverse order of their start.
 */
#include "Engine/Device/Culture.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <utility>

namespace Engine
{
    namespace
    {
        Culture& CurrentCulture()
        {
            static Culture current = Culture::Invariant();
            return current;
        }

        bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
        bool IsDigit(char c) { return c >= '0' && c <= '9'; }

        bool StartsWith(std::string_view text, size_t at, std::string_view token)
        {
            // Needs at <= text.size(), as substr throws beyond that; at the very end it yields an
            // empty view, which matches no token.
            return !token.empty() && text.substr(at, token.size()) == token;
        }

        // Consumes `token` at `at` when it is there; an empty token never matches.
        bool Take(std::string_view text, size_t& at, std::string_view token)
        {
            if (!StartsWith(text, at, token)) return false;
            at += token.size();
            return true;
        }

        // Exponents beyond this give an infinity or zero whatever the digits, and keep the sum
        // below from overflowing.
        constexpr int EXPONENT_LIMIT = 1000000;
    }

    Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                     std::string negativeSign, std::string positiveSign)
        : m_Name(std::move(name)),
          m_DecimalSeparator(decimalSeparator.empty() ? "." : std::move(decimalSeparator)),
          m_GroupSeparator(groupSeparator.empty() ? "," : std::move(groupSeparator)),
          m_NegativeSign(negativeSign.empty() ? "-" : std::move(negativeSign)),
          m_PositiveSign(positiveSign.empty() ? "+" : std::move(positiveSign))
    {
    }

    const Culture& Culture::Invariant()
    {
        static const Culture invariant("", ".", ",");
        return invariant;
    }

    const Culture& Culture::Current() { return CurrentCulture(); }

    // Assigns into the one shared object, so references taken earlier from Current() see the new
    // culture.
    void Culture::SetCurrent(Culture culture) { CurrentCulture() = std::move(culture); }

    // With the invariant culture, "-1,234.5e2" leaves the digits "12345", one fraction digit and
    // exponent 2. The scale is 2 - 1 = 1, from_chars reads "12345e1" as 123450, and the sign is
    // applied last.
    std::optional<double> Culture::ParseNumber(std::string_view text) const
    {
        size_t at = 0;
        while (at < text.size() && IsWhiteSpace(text[at])) ++at;

        bool negative = false;
        if (Take(text, at, m_NegativeSign))
            negative = true;
        else
            Take(text, at, m_PositiveSign);

        // The digits alone, in the invariant form from_chars reads.
        std::string digits;
        size_t integerDigits = 0;
        while (at < text.size())
        {
            if (IsDigit(text[at]))
            {
                digits += text[at++];
                ++integerDigits;
            }
            // Group separators only after a digit ("1,000", not ",5"); where both separators are
            // alike the decimal one wins.
            else if (integerDigits > 0 && !StartsWith(text, at, m_DecimalSeparator) && Take(text, at, m_GroupSeparator))
                continue;
            else
                break;
        }
        size_t fractionDigits = 0;
        if (Take(text, at, m_DecimalSeparator))
            while (at < text.size() && IsDigit(text[at]))
            {
                digits += text[at++];
                ++fractionDigits;
            }
        // A lone sign or separator ends here, while ".5" and "5." both pass with one digit.
        if (digits.empty()) return std::nullopt;

        int exponent = 0;
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
        {
            ++at;
            bool negativeExponent = false;
            // The exponent also takes the ASCII signs, so "1e-5" reads even where the culture
            // writes its minus differently. The leading sign has no such fallback.
            if (Take(text, at, m_NegativeSign) || Take(text, at, "-"))
                negativeExponent = true;
            else if (!Take(text, at, m_PositiveSign))
                Take(text, at, "+");
            // Once an "e" is seen an exponent must follow: "1e" is refused, not read as 1.
            if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
            while (at < text.size() && IsDigit(text[at]))
            {
                // The last step starts from at most 999999 and so ends at 9999999 or less, well
                // inside an int. Further digits are consumed but ignored.
                if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (text[at] - '0');
                ++at;
            }
            if (negativeExponent) exponent = -exponent;
        }

        while (at < text.size() && IsWhiteSpace(text[at])) ++at;
        if (at != text.size()) return std::nullopt;

        const int scale = exponent - static_cast<int>(fractionDigits);
        std::string invariant = digits + "e" + std::to_string(scale);
        double value = 0.0;
        auto [end, error] = std::from_chars(invariant.data(), invariant.data() + invariant.size(), value);
        if (error == std::errc::result_out_of_range)
        {
            // The power of ten of the leading significant digit decides which way it fell out.
            const size_t first = digits.find_first_not_of('0');
            // For "1e400" this is 1 - 0 - 1 + 400 = 400, an infinity. For "0.001e-400" the digits
            // are "0001" and the scale is -403, so it is 4 - 3 - 1 - 403 = -403, which gives zero.
            const long long leading = static_cast<long long>(digits.size() - first) - 1 + scale;
            value = leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
        else if (error != std::errc() || end != invariant.data() + invariant.size())
            return std::nullopt;
        return negative ? -value : value;
    }

    // The previous culture is held as a copy, because SetCurrent overwrites the very object that
    // Current() refers to.
    CultureScope::CultureScope(Culture culture) : m_Previous(Culture::Current())
    {
        Culture::SetCurrent(std::move(culture));
    }

    CultureScope::~CultureScope() { Culture::SetCurrent(std::move(m_Previous)); }
}
