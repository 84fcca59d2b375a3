#pragma once

#include "Melee/Runtime/Classes/Striker/IStrikerShape.h"
#include "Melee/Runtime/Classes/Striker/StrikeOutput.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{
    class Archive;
    class Collider;
    class GameObject;
    class Scene;
}

namespace Veltrane::Runtime::Melee
{
    // Base of the strike shapes (editor title "Shape"). It keeps the shape's last two poses and sweeps
    // between them; a concrete shape says where it sits on the section and how it queries the physics.
    // None of the pose state is stored.
    class TStrikerShape : public IStrikerShape
    {
    public:
        static constexpr const char* TITLE = "Shape";
        static constexpr size_t HITS_CAPACITY = 25;

        // Two sample poses closer than these are one pose (1e-5 squared, as a 32-bit float).
        static constexpr float SAME_POSITION_SQR = 9.99999944e-11f;
        static constexpr float SAME_ROTATION_DOT = 0.999999f;

        void Start(const Engine::Transform& section) override;
        void Stop(const Engine::Transform& section) override;
        void Collect(const Engine::Transform& section, int32_t layerMask, int32_t predictions,
                     std::vector<StrikeOutput>& results) override;

        // Offset in the section's local space (the section's scale moves it).
        virtual Engine::Vector3 Position() const = 0;
        // Rotation offset as Euler angles in degrees.
        virtual Engine::Vector3 Rotation() const = 0;

        const Engine::Vector3& CurrentPosition() const { return m_CurrentPosition; }
        const Engine::Quaternion& CurrentRotation() const { return m_CurrentRotation; }
        const Engine::Vector3& PreviousPosition() const { return m_PreviousPosition; }
        const Engine::Quaternion& PreviousRotation() const { return m_PreviousRotation; }
        int32_t Predictions() const { return m_Predictions; }
        bool IsCollecting() const { return m_IsCollecting; }

        virtual void Serialize(Engine::Archive&) {}

    protected:
        // Overlap query at a sample pose into HITS; answers how many colliders it wrote (triggers are
        // never reported). The scene is the section's: each scene has its own physics world.
        virtual int Cast(Engine::Scene& scene, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                         int32_t layerMask) = 0;
        // Where an object found at a sample pose was hit, in world space.
        virtual Engine::Vector3 GetPoint(const Engine::GameObject& hitObject, const Engine::Vector3& position,
                                         const Engine::Quaternion& rotation) const = 0;

        // Shared by every shape of every striker: queries never allocate, and each query's colliders
        // are read completely before the next query runs (main thread only).
        inline static std::array<Engine::Collider*, HITS_CAPACITY> HITS{};

    private:
        void ReadPose(const Engine::Transform& section);
        Engine::Vector3 SamplePosition(float t) const;
        Engine::Quaternion SampleRotation(float t) const;

        Engine::Vector3 m_CurrentPosition{0.0f};
        Engine::Quaternion m_CurrentRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Engine::Vector3 m_PreviousPosition{0.0f};
        Engine::Quaternion m_PreviousRotation{1.0f, 0.0f, 0.0f, 0.0f};
        int32_t m_Predictions = 0;
        bool m_IsCollecting = false;
    };
}
