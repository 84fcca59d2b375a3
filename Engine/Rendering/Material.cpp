/*
 * Passes the base asset's fields through the archive first, then the colour.
 */
#include "Engine/Rendering/Material.h"

#include "Engine/Serialization/Archive.h"

namespace Engine
{
    void Material::Serialize(Archive& ar)
    {
        NamedAsset::Serialize(ar);
        ar("m_Color", m_Color);
    }
}
