/*
 * Evaluates a curve through timed keys by finding the two keys around a time and blending between
 * them. The search needs the keys in time order, so the constructors, SetKeys and loading sort
 * them, and AddKey inserts at the right place.
 */
#include "Framework/Properties/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrane::Runtime::Common
{
    namespace
    {
        bool Earlier(const Keyframe& a, const Keyframe& b) { return a.m_Time < b.m_Time; }
    }

    AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_Keys(keys) { Sort(); }

    AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) { Sort(); }

    void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
    {
        m_Keys = std::move(keys);
        Sort();
    }

    size_t AnimationCurve::AddKey(const Keyframe& key)
    {
        // With keys at times 0, 1, 1 and 2, a new key at time 1 gets index 3, behind its equals.
        const auto index = std::upper_bound(m_Keys.begin(), m_Keys.end(), key, Earlier) - m_Keys.begin();
        m_Keys.insert(m_Keys.begin() + index, key);
        return static_cast<size_t>(index);
    }

    // A stable sort keeps equal times in their given order, which decides the value on each side
    // of a jump.
    void AnimationCurve::Sort() { std::stable_sort(m_Keys.begin(), m_Keys.end(), Earlier); }

    float AnimationCurve::Evaluate(float time) const
    {
        if (m_Keys.empty()) return 0.0f;
        if (m_Keys.size() == 1) return m_Keys.front().m_Value;
        // Every comparison with NaN is false, so without this test NaN would pass both range
        // checks and the search would end past the last key.
        if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
        if (time <= m_Keys.front().m_Time) return m_Keys.front().m_Value;
        if (time >= m_Keys.back().m_Time) return m_Keys.back().m_Value;

        // The first key later than `time`; it exists and is not the first, by the tests above.
        auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.m_Time; });
        const Keyframe& k0 = *(next - 1);
        const Keyframe& k1 = *next;

        // Never zero: k0 is at or before the time and k1 is strictly later, so two keys at one
        // time do not form a segment.
        const float width = k1.m_Time - k0.m_Time;
        const float s = (time - k0.m_Time) / width;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor width.
        // With flat tangents from (0, 0) to (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and
        // the value 1.5625.
        return h00 * k0.m_Value + h10 * (k0.m_OutTangent * width) + h01 * k1.m_Value + h11 * (k1.m_InTangent * width);
    }
}
