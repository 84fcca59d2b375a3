/*
 * Turns a raw number into the score that a utility-board node competes with. Evaluate reads the
 * value and both ends of the board's range with the same arguments, scales the value to [0, 1],
 * bends it with the curve and stretches the answer back over the range. Clamping before and after
 * the curve keeps the result between the two ends, whatever the value or the curve gives, NaN
 * aside.
 */
#include "Behavior/Runtime/Nodes/UtilityBoard/Score.h"

#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Nodes/Shared/CloneStored.h"
#include "Behavior/Runtime/Properties/Get/ParameterGetters.h"
#include "Engine/Serialization/Archive.h"

#include <algorithm>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Negative becomes 0, above 1 becomes 1; NaN stays NaN.
        float ClampUnit(float value)
        {
            if (value < 0.0f) return 0.0f;
            // The value has to come first: std::min answers its first argument when the comparison
            // fails, which is how NaN gets through.
            return std::min(value, 1.0f);
        }
    }

    Score::Score() : m_Value(GetDecimalParameter::Create()), m_Curve(DefaultCurve()) {}

    Score::Score(Common::PropertyGetDecimal value, Common::AnimationCurve curve)
        : m_Value(std::move(value)), m_Curve(std::move(curve))
    {
    }

    Common::AnimationCurve Score::DefaultCurve()
    {
        return Common::AnimationCurve{
            Common::Keyframe{.m_Time = 0.0f, .m_Value = 1.0f, .m_InTangent = 0.0f, .m_OutTangent = -2.5f,
                             .m_InWeight = 0.0f, .m_OutWeight = 0.1f},
            Common::Keyframe{.m_Time = 1.0f, .m_Value = 0.1f, .m_InTangent = -0.0f, .m_OutTangent = 0.0f,
                             .m_InWeight = 0.5f, .m_OutWeight = 0.0f},
        };
    }

    float Score::Evaluate(const Common::Args& args, const UtilityBoard* board) const
    {
        if (!board) return 0.0f;
        const auto value = static_cast<float>(m_Value.Get(args));
        const auto lo = static_cast<float>(board->Minimum().Get(args));
        const auto hi = static_cast<float>(board->Maximum().Get(args));
        // Equal ends would divide by zero: every value then sits at the start of the curve.
        const float t = lo == hi ? 0.0f : ClampUnit((value - lo) / (hi - lo));
        const float response = ClampUnit(m_Curve.Evaluate(t));
        // With a range of 0 to 10 and the default curve, a value of 0 scores 10 and a value of 10
        // scores 1. With equal ends the first term is 0, so the score is that shared number.
        return (hi - lo) * response + lo;
    }

    Score Score::Copy() const { return Score(CloneStored(m_Value), m_Curve); }

    std::string Score::String() const { return m_Value.String(); }

    void Score::OnBeforeSerialize()
    {
        std::vector<Common::Keyframe> keys = m_Curve.Keys();
        for (Common::Keyframe& key : keys)
        {
            // Only time and value are clamped; tangents and weights stay. Keys at 1.5 and 2 both
            // end up at time 1.
            key.m_Time = ClampUnit(key.m_Time);
            key.m_Value = ClampUnit(key.m_Value);
        }
        m_Curve.SetKeys(std::move(keys));
    }

    void Score::Serialize(Engine::Archive& ar)
    {
        ar("m_Value", m_Value);
        ar("m_Curve", m_Curve);
    }
}
