/*
 * Covers four text helpers: filling numbered placeholders, turning values into text, splitting
 * identifiers into words, and suggesting near matches for a misspelt word. The cases are tables of
 * input and expected text, and a failing row names its input or index. Formatting builds on value
 * conversion, as a call with mixed arguments shows. Malformed or unusual input is expected to give
 * a defined result, not an error.
 */
#include "Engine/Core/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
    namespace Text = Engine::Text;

    TEST(TextFormat, ReplacesPositionalPlaceholdersAndLeavesTheRestAsWritten)
    {
        // Doubled braces stand for one literal brace, so {{{0}}} reads as a literal brace,
        // placeholder 0 and a literal brace, giving {a}. An index is read as a number, which makes
        // {01} mean argument 1. A placeholder that is out of range, too large, signed or followed
        // by a format suffix stays in the text as written.
        struct Case
        {
            std::string Pattern;
            std::string Expected;
        };
        // Arguments: {0} = "a", {1} = "b".
        const std::vector<Case> cases = {
            {"{0}:{1}", "a:b"},
            {"{1}{0}{1}", "bab"},
            {"x{0}y", "xay"},
            {"", ""},
            {"plain", "plain"},
            {"{2}", "{2}"},
            {"{0}{5}", "a{5}"},
            {"{{0}}", "{0}"},
            {"{{{0}}}", "{a}"},
            {"}}", "}"},
            {"}", "}"},
            {"{", "{"},
            {"{0", "{0"},
            {"a{", "a{"},
            {"{}", "{}"},
            {"{x}", "{x}"},
            {"{ 0}", "{ 0}"},
            {"{0:F2}", "{0:F2}"},
            {"{-1}", "{-1}"},
            {"{99999999999999999999}", "{99999999999999999999}"},
            {"{01}", "b"},
        };
        const std::vector<std::string> args = {"a", "b"};
        for (const Case& c : cases)
        {
            // The three ways to pass arguments, as a vector, a braced list and separate values,
            // must agree on each row.
            EXPECT_EQ(Text::Format(c.Pattern, args), c.Expected) << c.Pattern;
            EXPECT_EQ(Text::Format(c.Pattern, {"a", "b"}), c.Expected) << c.Pattern;
            EXPECT_EQ(Text::Format(c.Pattern, "a", "b"), c.Expected) << c.Pattern;
        }
        // With no arguments the pattern is still processed: the doubled brace shrinks to one,
        // while {0} has nothing to refer to and stays.
        EXPECT_EQ(Text::Format("{0}{{"), "{0}{");
    }

    TEST(TextFormat, ArgumentsMayThemselvesHoldBraces)
    {
        // Inserted text is not scanned again. A second pass would replace the {1} that came from
        // argument 0 and give "xx".
        EXPECT_EQ(Text::Format("{0}{1}", "{1}", "x"), "{1}x");
    }

    TEST(TextFormat, ConvertsMixedArguments)
    {
        std::string name = "Strike";
        EXPECT_EQ(Text::Format("{0} x{1} at {2}s: {3}", name, 3, 0.5, true), "Strike x3 at 0.5s: True");
        EXPECT_EQ(Text::Format("{0}/{1}", std::string_view("left"), 'R'), "left/R");
    }

    TEST(TextToText, WritesNumbersInTheirShortestRoundTripForm)
    {
        struct Case
        {
            std::string Actual;
            std::string Expected;
        };
        // The float row needs a conversion of its own, since 0.1f widened to double would print as
        // 0.10000000149011612. int8_t and uint8_t are character types in C++ yet must print as
        // numbers, while a plain char prints as itself. A null C string becomes empty text.
        const std::vector<Case> cases = {
            {Text::ToText(0.5), "0.5"},
            {Text::ToText(2.0), "2"},
            {Text::ToText(-2.0), "-2"},
            {Text::ToText(1e21), "1e+21"},
            {Text::ToText(1.0 / 3.0), "0.3333333333333333"},
            {Text::ToText(0.1f), "0.1"},
            {Text::ToText(16777216.0f), "16777216"},
            {Text::ToText(std::numeric_limits<double>::quiet_NaN()), "NaN"},
            {Text::ToText(std::numeric_limits<float>::infinity()), "Infinity"},
            {Text::ToText(-std::numeric_limits<double>::infinity()), "-Infinity"},
            {Text::ToText(true), "True"},
            {Text::ToText(false), "False"},
            {Text::ToText(42), "42"},
            {Text::ToText(static_cast<int8_t>(-5)), "-5"},
            {Text::ToText(static_cast<uint8_t>(200)), "200"},
            {Text::ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
            {Text::ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
            {Text::ToText('x'), "x"},
            {Text::ToText(static_cast<const char*>(nullptr)), ""},
        };
        for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].Actual, cases[i].Expected) << "case " << i;
    }

    TEST(TextHumanize, SplitsIdentifiersIntoWords)
    {
        struct Case
        {
            std::string Input;
            std::string Expected;
        };
        // In a run of capitals the last one belongs to the word that follows, so HTTPServer splits
        // before "Server". A capital after a digit stays with it unless a lower-case letter
        // follows: "2D" holds together, but Vector3Int gives "3 Int". Underscores become single
        // spaces and only the first word gains a capital, and a bare m_ prefix leaves nothing.
        const std::vector<Case> cases = {
            {"FinishStrike", "Finish Strike"},
            {"myValue", "My Value"},
            {"HTTPServer", "HTTP Server"},
            {"m_Power", "Power"},
            {"m_isBlocking", "Is Blocking"},
            {"Value2D", "Value 2D"},
            {"Vector3Int", "Vector 3 Int"},
            {"Level10Boss", "Level 10 Boss"},
            {"Use2DPhysics", "Use 2D Physics"},
            {"ID", "ID"},
            {"snake_case_name", "Snake case name"},
            {"__leading__and_trailing__", "Leading and trailing"},
            {"already Spaced", "Already Spaced"},
            {"x", "X"},
            {"m_", ""},
            {"", ""},
        };
        for (const Case& c : cases) EXPECT_EQ(Text::Humanize(c.Input), c.Expected) << c.Input;
    }

    TEST(TextNearest, SuggestsOnlyTheClosestLikelySlips)
    {
        struct Case
        {
            std::string Word;
            std::vector<std::string> Candidates;
            std::vector<std::string> Expected;
        };
        // Distance decides what is kept: "Execut" lacks one letter of "Execute" but is much
        // further from "Charge", so only the first is offered. Equally near candidates are all
        // kept.
        const std::vector<Case> cases = {
            {"m_Tiem", {"m_Key", "m_Time", "m_Press"}, {"m_Time"}},        // two letters swapped count once
            {"m_time", {"m_Time"}, {"m_Time"}},                            // case alone
            {"Charactr", {"Character", "Marker"}, {"Character"}},
            {"InstructionMeleeInputExecut", {"InstructionMeleeInputCharge", "InstructionMeleeInputExecute"},
             {"InstructionMeleeInputExecute"}},                             // a far second guess is left out
            {"m_Ab", {"m_Ac", "m_Ad"}, {"m_Ac", "m_Ad"}},                   // ties, in the candidates' order
            {"Hexagon", {"Circle", "Square"}, {}},                          // nothing near enough
            {"m_Time", {"m_Time"}, {}},                                     // the word itself is no suggestion
        };
        for (const Case& c : cases) EXPECT_EQ(Text::Nearest(c.Word, c.Candidates, 3), c.Expected) << c.Word;
    }
}
