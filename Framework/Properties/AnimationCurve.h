#pragma once

#include "Engine/Serialization/Archive.h"

#include <initializer_list>
#include <vector>

namespace Veltrane::Runtime::Common
{
    // One key of a keyframe curve. Weights are stored for the data's sake; evaluation does not use
    // them (curves are evaluated unweighted).
    struct Keyframe
    {
        float m_Time = 0.0f;
        float m_Value = 0.0f;
        float m_InTangent = 0.0f;
        float m_OutTangent = 0.0f;
        float m_InWeight = 0.0f;
        float m_OutWeight = 0.0f;

        void Serialize(Engine::Archive& ar)
        {
            ar("m_Time", m_Time);
            ar("m_Value", m_Value);
            ar("m_InTangent", m_InTangent);
            ar("m_OutTangent", m_OutTangent);
            ar("m_InWeight", m_InWeight);
            ar("m_OutWeight", m_OutWeight);
        }

        friend bool operator==(const Keyframe&, const Keyframe&) = default;
    };

    // A curve through keys ordered by time, evaluated in single precision. Between two keys it is the
    // cubic Hermite segment through their values with the first key's out tangent and the second's in
    // tangent, both scaled by the segment's width. Before the first key it holds the first value, after
    // the last key the last value; one key gives its value everywhere and no key gives 0. A NaN time
    // gives NaN on a curve of two keys or more.
    //
    // Stored as {"m_Keys": [Keyframe...]}; keys are put in time order after loading (equal times keep
    // their stored order).
    class AnimationCurve
    {
    public:
        AnimationCurve() = default;
        AnimationCurve(std::initializer_list<Keyframe> keys);
        explicit AnimationCurve(std::vector<Keyframe> keys);

        const std::vector<Keyframe>& Keys() const { return m_Keys; }
        // Replaces the keys and puts them in time order.
        void SetKeys(std::vector<Keyframe> keys);
        // Inserts a key after any key of the same time; answers its index.
        size_t AddKey(const Keyframe& key);

        float Evaluate(float time) const;

        void Serialize(Engine::Archive& ar) { ar("m_Keys", m_Keys); }
        void OnAfterDeserialize() { Sort(); }

    private:
        void Sort();

        std::vector<Keyframe> m_Keys;
    };
}
