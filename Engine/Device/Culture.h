#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
    // How the device writes numbers for people: the separators and signs of its language and region.
    // Texts typed by players or designers are read with the current culture; stored data never is.
    class Culture
    {
    public:
        // Separators and signs are UTF-8 texts, as some regions group digits with a (narrow)
        // no-break space or write minus as U+2212. Empty separators are taken as the invariant ones.
        Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                std::string negativeSign = "-", std::string positiveSign = "+");

        // The culture of no region: "." for decimals, "," between digit groups.
        static const Culture& Invariant();
        // The device's culture; the invariant one until the device reports another.
        static const Culture& Current();
        // What the device reports; tests script it. Process-wide, as the device has one.
        static void SetCurrent(Culture culture);

        const std::string& Name() const { return m_Name; }
        const std::string& DecimalSeparator() const { return m_DecimalSeparator; }
        const std::string& GroupSeparator() const { return m_GroupSeparator; }

        // A number written as people write it: optional white space around it, an optional leading
        // sign, digits with group separators between them, an optional decimal separator with more
        // digits, and an optional exponent ("e" or "E", an optional sign, digits). Nothing else may
        // follow. Too large a magnitude reads as an infinity, too small as zero. None when the text
        // is not such a number.
        std::optional<double> ParseNumber(std::string_view text) const;

    private:
        std::string m_Name;
        std::string m_DecimalSeparator;
        std::string m_GroupSeparator;
        std::string m_NegativeSign;
        std::string m_PositiveSign;
    };

    // Sets the current culture for a scope and restores the previous one at its end.
    class CultureScope
    {
    public:
        explicit CultureScope(Culture culture);
        ~CultureScope();
        CultureScope(const CultureScope&) = delete;
        CultureScope& operator=(const CultureScope&) = delete;

    private:
        Culture m_Previous;
    };
}
