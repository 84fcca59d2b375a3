/*
 * Enters the melee combo classes in the catalogue, once the character classes are registered. No
 * flag guards against a second call, so each call repeats every registration and relies on that
 * being harmless.
 */
#include "Melee/Runtime/Classes/Stance/RegisterMeleeStance.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/DataAssets/Combos.h"

#include "Framework/Characters/RegisterCharacters.h"
#include "Framework/Common/Catalogue.h"

#include "Engine/Serialization/Asset.h"

namespace Veltrane::Runtime::Melee
{
    void RegisterMeleeStance()
    {
        Characters::RegisterCharacters();

        using Common::CatalogueEntry;
        using Common::RegisterNode;

        RegisterNode<ComboTree>("ComboTree",
                                CatalogueEntry{.Title = "Combo Tree",
                                               .Category = "Melee/Combo Tree",
                                               .Description = "Which skill each buffered press plays, combo by combo"});
        // Engine::Asset is named as the base here, and only this entry has a menu path, default
        // name and order: a Combos is an asset of its own, while a ComboTree is stored in a field.
        RegisterNode<Combos, Engine::Asset>(
            "Combos", CatalogueEntry{.Title = "Combos",
                                     .Category = "Melee/Combos",
                                     .Description = "A combo tree that several melee weapons share",
                                     .Keywords = {"Combo", "Tree", "Attack"},
                                     .MenuPath = "Veltrane/Melee/Combos",
                                     .DefaultName = "Combos",
                                     .MenuOrder = 50});
    }
}
