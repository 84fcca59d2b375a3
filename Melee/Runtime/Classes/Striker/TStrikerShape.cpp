/*
 * Sweeps a strike shape from its last recorded pose to its present one and gathers the objects it
 * overlaps. Start records the first pose and has to come before a strike's first Collect, or that
 * sweep would begin at an older pose. For each sample the concrete shape's Cast fills the shared
 * HITS buffer, and GetPoint then gives the hit point of each collider. Collect does not consult
 * m_IsCollecting, so the caller decides when to sweep.
 */
#include "Melee/Runtime/Classes/Striker/TStrikerShape.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    void TStrikerShape::Start(const Engine::Transform& section)
    {
        ReadPose(section);
        m_PreviousPosition = m_CurrentPosition;
        m_PreviousRotation = m_CurrentRotation;
        m_IsCollecting = true;
    }

    void TStrikerShape::Stop(const Engine::Transform&) { m_IsCollecting = false; }

    void TStrikerShape::Collect(const Engine::Transform& section, int32_t layerMask, int32_t predictions,
                                std::vector<StrikeOutput>& results)
    {
        results.clear();
        // A count below 1 would divide the sweep by zero and query nowhere; it sweeps in one step.
        const int32_t n = std::max(predictions, 1);
        m_Predictions = n;
        // Has to happen before ReadPose, which overwrites the current pose.
        m_PreviousPosition = m_CurrentPosition;
        m_PreviousRotation = m_CurrentRotation;
        ReadPose(section);

        Engine::Scene& scene = section.GetGameObject().GetScene();
        Engine::Vector3 lastPosition{0.0f};
        Engine::Quaternion lastRotation = Engine::Math::Identity();
        // Both ends are sampled, so n steps make up to n + 1 queries: n = 4 tests t = 0, 0.25,
        // 0.5, 0.75 and 1.
        for (int32_t i = 0; i <= n; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const Engine::Vector3 position = SamplePosition(t);
            const Engine::Quaternion rotation = SampleRotation(t);

            // A shape that has not moved is tested once: later samples would only repeat the query.
            if (i > 0 && Engine::Math::SqrMagnitude(position - lastPosition) < SAME_POSITION_SQR &&
                glm::dot(rotation, lastRotation) > SAME_ROTATION_DOT)
                break;
            lastPosition = position;
            lastRotation = rotation;

            // Keeps the loop inside HITS whatever count the concrete shape answers.
            const int count = std::clamp(Cast(scene, position, rotation, layerMask), 0, static_cast<int>(HITS.size()));
            for (int j = 0; j < count; ++j)
            {
                Engine::Collider* collider = HITS[static_cast<size_t>(j)];
                // Read and forgotten at once, so the shared buffer never keeps a collider past its query.
                HITS[static_cast<size_t>(j)] = nullptr;
                if (!collider) continue;
                Engine::GameObject& hitObject = collider->GetGameObject();
                StrikeOutput output(&hitObject, GetPoint(hitObject, position, rotation));
                // An object with several colliders can turn up more than once in a single query;
                // only its first entry stays.
                if (std::find(results.begin(), results.end(), output) == results.end()) results.push_back(output);
            }
        }
    }

    void TStrikerShape::ReadPose(const Engine::Transform& section)
    {
        m_CurrentPosition = section.TransformPoint(Position());
        // With the section's rotation on the left, the shape's own offset turns within the
        // section's local frame.
        m_CurrentRotation = section.Rotation() * Engine::Math::Euler(Rotation());
    }

    Engine::Vector3 TStrikerShape::SamplePosition(float t) const
    {
        // The ends return the recorded poses themselves, free of interpolation rounding.
        if (t <= 0.0f) return m_PreviousPosition;
        if (t >= 1.0f) return m_CurrentPosition;
        return m_PreviousPosition + (m_CurrentPosition - m_PreviousPosition) * t;
    }

    Engine::Quaternion TStrikerShape::SampleRotation(float t) const
    {
        if (t <= 0.0f) return m_PreviousRotation;
        if (t >= 1.0f) return m_CurrentRotation;
        return Engine::Math::Nlerp(m_PreviousRotation, m_CurrentRotation, t);
    }
}
