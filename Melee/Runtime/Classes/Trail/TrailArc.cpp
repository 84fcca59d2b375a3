#include "Melee/Runtime/Classes/Trail/TrailArc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        Engine::Vector3 CatmullRom(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                   const Engine::Vector3& p3, float t)
        {
            const float t2 = t * t;
            const float t3 = t2 * t;
            return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                           (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
        }

        bool SameKnot(const TrailArc::Segment& a, const TrailArc::Segment& b) { return a.A == b.A && a.B == b.B; }

        float SectionLength(const TrailArc::Segment& from, const TrailArc::Segment& to)
        {
            return std::max(glm::length(to.A - from.A), glm::length(to.B - from.B));
        }
    }

    TrailArc::TrailArc(Melee::Trail& trail) : m_Trail(&trail)
    {
        m_Knots.reserve(INITIAL_CAPACITY);
        m_Lengths.reserve(INITIAL_CAPACITY);
        m_Data.reserve(INITIAL_CAPACITY);
        m_Output.reserve(INITIAL_CAPACITY);
    }

    void TrailArc::OnStart(int32_t quads)
    {
        const auto capacity = static_cast<size_t>(std::max(quads, 0));
        // A sample may land on each quad boundary and the output closes with the last knot.
        if (m_Knots.capacity() < capacity) m_Knots.reserve(capacity);
        if (m_Lengths.capacity() < capacity) m_Lengths.reserve(capacity);
        if (m_Data.capacity() < capacity + 1) m_Data.reserve(capacity + 1);
        if (m_Output.capacity() < capacity + 2) m_Output.reserve(capacity + 2);
        m_Knots.clear();
        m_Lengths.clear();
        m_Data.clear();
        m_Total = 0.0f;
        m_DroppedKnots = 0;
        m_DroppedLength = 0.0f;
    }

    void TrailArc::OnUpdate(const Segment& knot, int32_t quads, float length, float visibility)
    {
        // A blade at rest repeats its knot. A section of length 0 holds no sample and adds nothing to
        // the sums, and of a run of equal knots only the first two can be control points, so a third
        // copy changes nothing and is not kept: a strike held still (a paused game) stays bounded.
        const size_t count = m_Knots.size();
        if (count < 2 || !SameKnot(m_Knots[count - 1], knot) || !SameKnot(m_Knots[count - 2], knot)) m_Knots.push_back(knot);
        m_Lengths.clear();
        // Summed in knot order from the dropped prefix, which was itself summed in that order.
        float total = m_DroppedLength;
        for (size_t k = 1; k < m_Knots.size(); ++k)
        {
            const float section = SectionLength(m_Knots[k - 1], m_Knots[k]);
            m_Lengths.push_back(section);
            total += section;
        }
        m_Total = total;
        Resample(quads, length, visibility);
        BuildOutput();
        DropHidden();
    }

    void TrailArc::Resample(int32_t quads, float length, float visibility)
    {
        m_Data.clear();
        const float total = m_Total;
        // No history length, or nothing visible: no sample.
        if (!(total > 0.0f)) return;
        const float shown = std::min(length, total);
        float s = total - total * (shown / total) * visibility;
        // The step spreads the quads over the whole history, not over its visible part.
        const float step = quads > 0 ? total / static_cast<float>(quads) : std::numeric_limits<float>::infinity();

        // cum: the length from knot 0 to the knot `local` (kept knots only; the dropped prefix first).
        size_t local = 1;
        float cumBefore = m_DroppedLength;
        float cum = m_Knots.size() > 1 ? cumBefore + m_Lengths[0] : cumBefore;
        while (s < total)
        {
            Data sample;
            if (s <= 0.0f)
            {
                sample = Data{0, 0.0f};
            }
            else
            {
                // Samples only move forward, so the search resumes where the previous one ended.
                while (cum < s && local + 1 < m_Knots.size())
                {
                    cumBefore = cum;
                    cum += m_Lengths[local];
                    ++local;
                }
                sample.Index = static_cast<int32_t>(local + m_DroppedKnots);
                sample.Ratio = (s - cumBefore) / m_Lengths[local - 1];
            }
            m_Data.push_back(sample);
            s += step;
        }
    }

    void TrailArc::BuildOutput()
    {
        m_Output.clear();
        if (m_Knots.size() + m_DroppedKnots < 2 || m_Knots.size() < 2) return;
        const auto last = static_cast<int32_t>(m_Knots.size() + m_DroppedKnots - 1);
        Segment extrapolated;
        if (last >= 2 && m_Knots.size() >= 3)
        {
            extrapolated.A = Extrapolate(Knot(last - 2).A, Knot(last - 1).A, Knot(last).A);
            extrapolated.B = Extrapolate(Knot(last - 2).B, Knot(last - 1).B, Knot(last).B);
        }
        for (const Data& sample : m_Data)
        {
            const int32_t j = sample.Index;
            if (j == 0)
            {
                m_Output.push_back(Knot(0));
                continue;
            }
            if (j == 1)
            {
                const float r = std::clamp(sample.Ratio, 0.0f, 1.0f);
                m_Output.push_back({Engine::Math::Lerp(Knot(0).A, Knot(1).A, r), Engine::Math::Lerp(Knot(0).B, Knot(1).B, r)});
                continue;
            }
            const Segment& p0 = Knot(j - 2);
            const Segment& p1 = Knot(j - 1);
            const Segment& p2 = Knot(j);
            const Segment& p3 = j < last ? Knot(j + 1) : extrapolated;
            m_Output.push_back({CatmullRom(p0.A, p1.A, p2.A, p3.A, sample.Ratio), CatmullRom(p0.B, p1.B, p2.B, p3.B, sample.Ratio)});
        }
        m_Output.push_back(m_Knots.back());
    }

    void TrailArc::DropHidden()
    {
        if (m_Data.empty()) return;
        // The first visible section needs the two knots before it as control points; the first
        // sample only moves forward while the history lasts, so what lies before them never returns.
        const int32_t keepFrom = m_Data.front().Index - 2;
        if (keepFrom <= static_cast<int32_t>(m_DroppedKnots)) return;
        const size_t drop = static_cast<size_t>(keepFrom) - m_DroppedKnots;
        for (size_t k = 0; k < drop; ++k) m_DroppedLength += m_Lengths[k];
        m_Knots.erase(m_Knots.begin(), m_Knots.begin() + static_cast<std::ptrdiff_t>(drop));
        m_DroppedKnots += drop;
    }

    Engine::Vector3 TrailArc::Extrapolate(const Engine::Vector3& e0, const Engine::Vector3& e1, const Engine::Vector3& e2)
    {
        const Engine::Vector3 u = e1 - e0;
        const Engine::Vector3 w = e2 - e1;
        const float lengths = glm::length(u) * glm::length(w);
        if (lengths < 1e-15f) return e2 + w;
        const float cosine = std::clamp(glm::dot(u, w) / lengths, -1.0f, 1.0f);
        const float angle = std::acos(cosine);
        const Engine::Vector3 axis = glm::cross(u, w);
        const float axisLength = glm::length(axis);
        // Opposite steps have no axis: the turn is a half turn, which sends the step straight back.
        if (!(axisLength > 0.0f)) return e2 + (cosine < 0.0f ? -w : w);
        return e2 + glm::angleAxis(angle, axis / axisLength) * w;
    }
}
