/*
 * Connects the two collectors to their spatial hash searches, each through its own lists.
 */
#include "ScriptingNodes/Instructions/Variables/InstructionVariablesCollectOptimized.h"

#include "Framework/Characters/Character.h"
#include "Framework/Common/Marker.h"

namespace Veltrane::Runtime::VisualScripting
{
    const std::vector<Engine::GameObject*>& InstructionVariablesCollectCharactersOptimized::Collect(
        float x, float y, float z, float maxRadius, float minRadius)
    {
        // The reference points into m_Lists and the next call refills it, so copy whatever must
        // outlast that.
        return m_Lists.Find(x, y, z, maxRadius, minRadius);
    }

    const std::vector<Engine::GameObject*>& InstructionVariablesCollectMarkersOptimized::Collect(
        float x, float y, float z, float maxRadius, float minRadius)
    {
        // With minRadius 2 the squared limit is 4, so a marker exactly 2 units away is left out.
        return m_Lists.Find(x, y, z, maxRadius, minRadius);
    }
}
