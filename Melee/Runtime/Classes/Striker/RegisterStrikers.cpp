/*
 * Adds two strike shapes and two scene components to the type catalogue. The shapes have
 * TStrikerShape as their base and take their texts from their own class constants, while the
 * components have Engine::Component as their base and spell their texts out here. The property and
 * physics types go in ahead of them.
 */
#include "Melee/Runtime/Classes/Striker/RegisterStrikers.h"

#include "Melee/Runtime/Classes/Striker/StrikerCapsule.h"
#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"
#include "Melee/Runtime/Classes/Striker/TStrikerShape.h"
#include "Melee/Runtime/Components/CanHit.h"
#include "Melee/Runtime/Components/Striker.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/RegisterProperties.h"

#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Scene/Component.h"

namespace Veltrane::Runtime::Melee
{
    void RegisterStrikers()
    {
        // A striker's section is an object property; what it strikes are colliders.
        Common::RegisterProperties();
        Engine::RegisterPhysicsTypes();

        using Common::CatalogueEntry;
        using Common::RegisterNode;

        // The registered name and the shown title are separate strings: this shape is
        // "StrikerSphere" by name and "Sphere" by title, so rewording a title leaves the name
        // alone.
        RegisterNode<StrikerSphere, TStrikerShape>(
            "StrikerSphere", CatalogueEntry{.Title = StrikerSphere::TITLE, .Description = StrikerSphere::DESCRIPTION});
        RegisterNode<StrikerCapsule, TStrikerShape>(
            "StrikerCapsule", CatalogueEntry{.Title = StrikerCapsule::TITLE, .Description = StrikerCapsule::DESCRIPTION});

        // The components also pass a category and a menu path, which the shapes leave at their
        // defaults.
        RegisterNode<Striker, Engine::Component>(
            "Striker", CatalogueEntry{.Title = "Striker",
                                      .Category = "Melee/Striker",
                                      .Description = "Where a weapon or a limb hits during the strike of a skill",
                                      .MenuPath = "Veltrane/Melee/Striker"});
        RegisterNode<CanHit, Engine::Component>(
            "CanHit", CatalogueEntry{.Title = "Can Hit",
                                     .Category = "Melee/Can Hit",
                                     .Description = "Lets an object without a character take melee hits",
                                     .MenuPath = "Veltrane/Melee/Can Hit"});
    }
}
