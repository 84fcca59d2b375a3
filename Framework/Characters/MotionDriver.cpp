/*
 * Combines the gravity factors set by key and carries out the movement gathered since the last
 * Apply.
 */
#include "Framework/Characters/MotionDriver.h"

#include "Framework/Characters/Character.h"

#include <algorithm>

namespace Veltrane::Runtime::Characters
{
    std::optional<float> MotionDriver::GetGravityInfluence(int32_t key) const
    {
        auto found = m_GravityInfluences.find(key);
        if (found == m_GravityInfluences.end()) return std::nullopt;
        return found->second;
    }

    float MotionDriver::GravityInfluence() const
    {
        if (m_GravityInfluences.empty()) return DEFAULT_GRAVITY_INFLUENCE;
        // Starts from a stored value, not from 1, so a lone influence of 1.5 gives 1.5. With 0.5
        // and 0.2 set the result is 0.2.
        float lowest = m_GravityInfluences.begin()->second;
        for (const auto& [key, influence] : m_GravityInfluences) lowest = std::min(lowest, influence);
        return lowest;
    }

    void MotionDriver::Apply()
    {
        Engine::Transform& transform = m_Character->GetTransform();
        if (m_PositionStep != Engine::Vector3(0.0f)) transform.SetPosition(transform.Position() + m_PositionStep);
        if (m_Rotation) transform.SetRotation(*m_Rotation);
        // Without this reset the same step would be added again at the next Apply.
        m_PositionStep = Engine::Vector3(0.0f);
        m_Rotation.reset();
    }
}
