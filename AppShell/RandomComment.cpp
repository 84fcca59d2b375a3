/*
 * Puts a random viewer comment into a text label on request. The texts come from a table built
 * into the code, in which common phrases stand several times. The constructor takes the list from
 * that table, and SelectRandomConmment passes it with the label to the shared picking helper.
 */
#include "AppShell/RandomComment.h"

#include "AppShell/RandomPick.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::AppShell
{
    // Both tables are function statics: the list is built on the first call and the same one is
    // returned afterwards. The reference stays valid until the program ends, so callers may hold
    // it.
    const std::vector<std::string>& RandomComment::BuiltInComments()
    {
        // Each text with the number of entries it has in the table.
        static const std::pair<const char*, int> COUNTS[]{
            {"Keep it up!", 6},           {"So entertaining!", 5},
            {"This is epic!", 4},         {"You're on fire!", 4},        {"So much fun!", 4},
            {"This is awesome!", 4},      {"So good!", 4},               {"Loving this!", 4},
            {"You're the best!", 4},      {"This is hilarious!", 4},
            {"Fantastic!", 3},            {"You're a legend!", 3},       {"Hilarious!", 3},
            {"Best stream ever!", 3},     {"You're killing it!", 3},     {"You're amazing!", 3},
            {"This is insane!", 3},       {"Wow, just wow!", 3},         {"You're incredible!", 3},
            {"This is great!", 3},        {"So much talent!", 3},        {"This is gold!", 3},
            {"You're unstoppable!", 3},   {"You're on point!", 3},       {"Loving the vibes!", 3},
            {"You're a pro!", 3},         {"Can't look away!", 3},       {"This is fire!", 3},
            {"Wow, incredible!", 3},      {"You nailed it!", 3},         {"Pure talent!", 3},
            {"Keep going strong!", 3},
            {"Loving every minute!", 2},  {"This is brilliant!", 2},     {"Amazing stream!", 2},
            {"Can't stop laughing!", 2},  {"Loving the stream!", 2},     {"Amazing content!", 2},
            {"Awesome stream!", 1},       {"Great job!", 1},             {"Wow, amazing!", 1},
            {"This is so cool!", 1},      {"Love it!", 1},               {"You're doing great!", 1},
            {"Can't stop watching!", 1},  {"Nice moves!", 1},            {"I'm impressed!", 1},
            {"Go for it!", 1},            {"Unbelievable!", 1},          {"Amazing skills!", 1},
            {"Great content!", 1},        {"Such talent!", 1},           {"I'm hooked!", 1},
            {"Incredible!", 1},           {"You rock!", 1},              {"Keep going!", 1},
            {"Pure gold!", 1},            {"Can't get enough!", 1},      {"Mind-blowing!", 1},
            {"Awesome work!", 1},         {"You're a star!", 1},         {"Keep crushing it!", 1},
            {"Too funny!", 1},            {"Absolutely brilliant!", 1},  {"This is wild!", 1},
            {"Loving the energy!", 1},    {"Keep up the good work!", 1}, {"Epic stream!", 1},
            {"You're so talented!", 1},   {"This is amazing!", 1},       {"Laughing so hard!", 1},
            {"Loving this stream!", 1},   {"You're a genius!", 1},       {"Keep rocking!", 1},
            {"Fantastic stream!", 1},     {"Hilarious content!", 1},     {"Amazing!", 1},
            {"Best content ever!", 1},
        };
        // Turns the counts into plain repetition, so weighting needs no code in the picker. The
        // counts add up to 161 entries: where each entry is equally likely, "Keep it up!" comes up
        // 6 times in 161 and "Amazing!" once. Changing one count shifts the odds of every text,
        // since the total changes with it.
        static const std::vector<std::string> TABLE = [] {
            std::vector<std::string> table;
            // Appends the text count times in a row. A count must not be negative, as the cast to
            // size_t would make it a huge number; a count of 0 would leave the text out.
            for (const auto& [text, count] : COUNTS) table.insert(table.end(), static_cast<size_t>(count), text);
            return table;
        }();
        return TABLE;
    }

    // The list is set here because Serialize does not carry it: loading a component fills in the
    // label and leaves the built-in texts as they are.
    RandomComment::RandomComment() : comments(BuiltInComments()) {}

    void RandomComment::Serialize(Engine::Archive& ar) { ar("commentText", commentText); }

    void RandomComment::SelectRandomConmment()
    {
        // Neither the list nor the label is checked here; both go to the helper along with the
        // warning texts for an empty list and a missing label.
        PickRandomInto(comments, commentText, EMPTY_LIST_WARNING, NO_LABEL_WARNING);
    }
}
