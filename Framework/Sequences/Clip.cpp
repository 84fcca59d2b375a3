/*
 * Limits a clip's start and length and passes both through the archive.
 */
#include "Framework/Sequences/Clip.h"

#include "Engine/Serialization/Archive.h"

#include <algorithm>

namespace Veltrane::Runtime::Common
{
    void Clip::Clamp()
    {
        const float minimum = MinDuration();
        m_Time = std::clamp(m_Time, 0.0f, 1.0f);
        // With start 0.9 and minimum 0.2 both bounds become 0.2; std::clamp requires low not above
        // high.
        m_Duration = std::clamp(m_Duration, minimum, std::max(minimum, 1.0f - m_Time));
    }

    void Clip::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Duration", m_Duration);
    }
}
