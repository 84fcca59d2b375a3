#pragma once

#include "Engine/Core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    class Trail;

    // The knot history of a swing trail and its resampling: every update appends the trail's two
    // edges as a knot, spaces samples along the history by arc length and smooths between knots
    // with a Catmull-Rom spline whose newest section uses an extrapolated knot.
    //
    // Knots wholly before the visible part of the ribbon are dropped as the history grows, keeping
    // the arc length they contributed and their count, so that a long strike keeps its memory
    // bounded and every sample lands exactly where the whole history would have put it. For the same
    // reason a knot repeated a third time in a row (a blade at rest) is not kept.
    class TrailArc
    {
    public:
        // A knot or an output sample: the two edges at one moment.
        struct Segment
        {
            Engine::Vector3 A{0.0f};
            Engine::Vector3 B{0.0f};
        };

        // A sample: the knot that ends its section and its place within that section.
        struct Data
        {
            int32_t Index = 0;
            float Ratio = 0.0f;
        };

        static constexpr size_t INITIAL_CAPACITY = 32;

        explicit TrailArc(Melee::Trail& trail);

        // Raises the capacities to the quad count and forgets the history.
        void OnStart(int32_t quads);
        // Appends a knot, resamples and rebuilds the output.
        void OnUpdate(const Segment& knot, int32_t quads, float length, float visibility);

        const std::vector<Segment>& Output() const { return m_Output; }
        const std::vector<Data>& Samples() const { return m_Data; }
        // The history's length, dropped knots included.
        float Total() const { return m_Total; }
        // The knots kept and how many were dropped before them.
        size_t KnotCount() const { return m_Knots.size(); }
        size_t DroppedKnots() const { return m_DroppedKnots; }
        Melee::Trail& Trail() const { return *m_Trail; }

        // The point after E(i) that repeats the turn from the step E(i-2)->E(i-1) to E(i-1)->E(i).
        static Engine::Vector3 Extrapolate(const Engine::Vector3& e0, const Engine::Vector3& e1, const Engine::Vector3& e2);

    private:
        void Resample(int32_t quads, float length, float visibility);
        void BuildOutput();
        void DropHidden();
        // The knot at a logical index (counting the dropped ones).
        const Segment& Knot(int32_t index) const { return m_Knots[static_cast<size_t>(index) - m_DroppedKnots]; }

        Melee::Trail* m_Trail;
        std::vector<Segment> m_Knots;
        std::vector<float> m_Lengths;
        std::vector<Data> m_Data;
        std::vector<Segment> m_Output;
        float m_Total = 0.0f;
        size_t m_DroppedKnots = 0;
        float m_DroppedLength = 0.0f;
    };
}
