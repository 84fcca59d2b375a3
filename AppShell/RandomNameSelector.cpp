/*
 * Gives each component its own list of display names and shows a random one on a label on request.
 * The constructor fills the list from a shared built-in table, loading a scene can then replace
 * it, and a draw uses whatever the list holds at that moment. The draw goes through
 * PickRandomInto, which also handles an empty list and a missing label.
 */
#include "AppShell/RandomNameSelector.h"

#include "AppShell/RandomPick.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::AppShell
{
    const std::vector<std::string>& RandomNameSelector::BuiltInNames()
    {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid for callers. Some entries hold letters outside ASCII, so their bytes depend on the
        // source and execution character sets the compiler uses.
        static const std::vector<std::string> NAMES{
            "Lena Marsh",        "Omar Haddad",      "Priya Raman",      "Tomas Novak",       "Aiko Tanaka",
            "Jonah Pierce",      "Sofia Lindqvist",  "Mateo Alvarez",    "Nadia Petrova",     "Felix Brandt",
            "Chloé Moreau",      "Kwame Mensah",     "Ingrid Solberg",   "Ravi Kapoor",       "Mei Lin",
            "Diego Ramos",       "Hannah Weiss",     "Yusuf Demir",      "Clara Jensen",      "Arjun Mehta",
            "Elena Rossi",       "Tariq Aziz",       "Maya Goldberg",    "Lucas Ferreira",    "Zara Hughes",
            "Noah Bennett",      "Freya Nilsson",    "Kenji Mori",       "Amara Okafor",      "Leo Fischer",
            "Isla Campbell",     "Mikhail Orlov",    "Ana Costa",        "Ethan Brooks",      "Lucía Navarro",
            "Samir Khalil",      "Greta Vogel",      "Daniel Cho",       "Ava Sullivan",      "Émile Laurent",
            "Farah Siddiqui",    "Oscar Lund",       "Nina Kowalski",    "Hugo Martin",       "Leila Farouk",
            "Max Hoffmann",      "Ruby Thornton",    "Andrei Popescu",   "Yara Haddad",       "Finn Gallagher",
            "Sara Eriksen",      "Javier Torres",    "Hana Kimura",      "Milo Fontaine",     "Ines Duarte",
            "Caleb Foster",      "Anika Sharma",     "Bruno Silva",      "Eva Horvat",        "Theo Walsh",
            "Lina Haddou",       "Marco Bianchi",    "Olga Ivanova",     "Rafael Mendes",     "Chiara Conti",
            "Adam Nowak",        "Selin Aydın",      "Jasper Cole",      "Mira Shah",         "Pablo Ortega",
            "Alice Dubois",      "Victor Hale",      "Noor Rahman",      "Erik Johansson",    "Layla Nasser",
            "Gabriel Souza",     "Iris Janssen",     "Kai Müller",       "Rosa Delgado",      "Ivan Petrov",
            "Jade Mercier",      "Tobias Kranz",     "Anya Volkova",     "Luca Romano",       "Esme Harper",
            "Ben Adler",         "Nora Fitzgerald",  "Sven Larsen",      "Aylin Kaya",        "Joel Carter",
            "Mia Schulz",        "Karim Benali",     "Elif Şahin",       "Owen Price",        "Lara Bergström",
            "Ali Rezaei",        "Jean-Luc Girard",  "Ana-Maria Ionescu", "Mary Ann Wells",   "Juan Carlos Vega",
        };
        return NAMES;
    }

    // Copies the table, so changing one component's names leaves the built-in list and other
    // components alone.
    RandomNameSelector::RandomNameSelector() : names(BuiltInNames()) {}

    void RandomNameSelector::Serialize(Engine::Archive& ar)
    {
        // These strings are the keys in stored scenes; changing one cuts existing scenes off from
        // that field.
        ar("nameText", nameText);
        ar("names", names);
    }

    // Draws are independent, so the same name can come up twice in a row. A name listed twice in a
    // stored list counts twice.
    void RandomNameSelector::SelectRandomName() { PickRandomInto(names, nameText, EMPTY_LIST_WARNING, NO_LABEL_WARNING); }
}
