#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/AnimationCurve.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class UtilityBoard;

    // A node's utility: a number normalised between its board's minimum and maximum, passed through a
    // response curve over [0, 1] and mapped back into that range.
    //
    // Stored fields: m_Value (default: the parameter with the empty name of the self object's
    // processor), m_Curve (default falling from 1 at 0 to 0.1 at 1).
    class Score
    {
    public:
        Score();
        Score(Common::PropertyGetDecimal value, Common::AnimationCurve curve);

        // 0 without a board.
        float Evaluate(const Common::Args& args, const UtilityBoard* board) const;

        // A copy with the same curve, keys as they are, and a copy of the value property; the source is
        // left untouched (no clamping, which only saving does).
        Score Copy() const;

        // The text of the value property.
        std::string String() const;

        const Common::AnimationCurve& Curve() const noexcept { return m_Curve; }
        void SetValue(Common::PropertyGetDecimal value) { m_Value = std::move(value); }
        void SetCurve(Common::AnimationCurve curve) { m_Curve = std::move(curve); }

        // Keys are kept inside the unit square: times and values clamped into [0, 1].
        void OnBeforeSerialize();
        void Serialize(Engine::Archive& ar);

        static Common::AnimationCurve DefaultCurve();

    private:
        Common::PropertyGetDecimal m_Value;
        Common::AnimationCurve m_Curve;
    };
}
