/*
 * Prints one class of the scripting catalogue as JSON, or fails with suggestions on the error
 * stream. The search collects the names it passes, so after a miss the complete list is ready for
 * the suggestions.
 */
#include "Apps/Arena/Lib/Runner.h"

#include "Engine/Core/Text.h"
#include "Engine/Serialization/Json.h"
#include "Framework/Common/Catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace Arena
{
    namespace
    {
        std::string Lower(std::string_view text)
        {
            std::string lower(text);
            // The unsigned char parameter is needed because std::tolower is undefined for negative
            // values other than EOF, which a plain char outside ASCII can be.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return lower;
        }
    }

    int PrintCatalogueClass(const std::string& name, std::ostream& out, std::ostream& err)
    {
        RegisterAll();
        const nlohmann::json catalogue = Veltrane::Runtime::Common::CatalogueJson();
        std::vector<std::string> names;
        for (const nlohmann::json& entry : catalogue)
        {
            // The match is exact, letter case included.
            if (entry.at("Name") == name)
            {
                out << Engine::WriteJson(entry);
                return EXIT_OK;
            }
            names.push_back(entry.at("Name").get<std::string>());
        }
        // Near spellings first, then names that hold what was typed.
        std::vector<std::string> near = Engine::Text::Nearest(name, names, 5);
        const std::string typed = Lower(name);
        // Ignores case, so typing "ads" would find a class named AdsManager. Names already
        // suggested are skipped, and nothing more is added once the list holds 10.
        for (const std::string& candidate : names)
            if (near.size() < 10 && Lower(candidate).find(typed) != std::string::npos &&
                std::find(near.begin(), near.end(), candidate) == near.end())
                near.push_back(candidate);
        err << "arena: no class named '" << name << "' in the catalogue";
        if (!near.empty())
        {
            err << "; near matches:";
            for (const std::string& candidate : near) err << ' ' << candidate;
        }
        err << '\n';
        return EXIT_BAD_SCENE;
    }
}
