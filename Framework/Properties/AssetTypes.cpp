/*
 * Reads or writes an animation clip, the base's fields first and then its length.
 */
#include "Framework/Properties/AssetTypes.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Common
{
    void AnimationClip::Serialize(Engine::Archive& ar)
    {
        NamedAsset::Serialize(ar);
        ar("m_Length", m_Length);
    }
}
