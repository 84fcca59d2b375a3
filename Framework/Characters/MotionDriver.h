#pragma once

#include "Engine/Core/FlatMap.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <optional>

namespace Veltrane::Runtime::Characters
{
    class Character;

    // Moves the character. Gameplay code does not write the transform itself: it adds position steps
    // and sets a rotation here during a frame, and the character applies them in its next update.
    //
    // Gravity influence is a factor on the character's gravity that several systems may lower at once,
    // each under its own integer key (an attack and a reaction both use key 1, one after the other).
    // The effective influence is the smallest value set under any key, 1 when no key is set, so
    // whichever system asks for the least gravity wins and removing its key restores the rest.
    class MotionDriver
    {
    public:
        static constexpr float DEFAULT_GRAVITY_INFLUENCE = 1.0f;

        explicit MotionDriver(Character& character) : m_Character(&character) {}

        void SetGravityInfluence(int32_t key, float influence) { m_GravityInfluences[key] = influence; }
        // Removing a key that was never set does nothing.
        void RemoveGravityInfluence(int32_t key) { m_GravityInfluences.erase(key); }
        // The influence set under one key, if any.
        std::optional<float> GetGravityInfluence(int32_t key) const;
        float GravityInfluence() const;

        // Steps add up within a frame.
        void AddPosition(const Engine::Vector3& step) { m_PositionStep += step; }
        // The last rotation set in a frame wins.
        void SetRotation(const Engine::Quaternion& rotation) { m_Rotation = rotation; }
        const Engine::Vector3& PendingPosition() const { return m_PositionStep; }
        const std::optional<Engine::Quaternion>& PendingRotation() const { return m_Rotation; }

        // Whether the animation's root motion may move or turn the character (both allowed at first).
        bool RootMotionPosition() const { return m_RootMotionPosition; }
        bool RootMotionRotation() const { return m_RootMotionRotation; }
        void SetRootMotionPosition(bool allowed) { m_RootMotionPosition = allowed; }
        void SetRootMotionRotation(bool allowed) { m_RootMotionRotation = allowed; }

        // Called by the character's update: moves the transform by the steps of the frame, turns it to
        // the rotation set, and clears both.
        void Apply();

    private:
        // The owner; the driver lives and dies inside it.
        Character* m_Character;
        Engine::FlatMap<int32_t, float> m_GravityInfluences;
        Engine::Vector3 m_PositionStep{0.0f};
        std::optional<Engine::Quaternion> m_Rotation;
        bool m_RootMotionPosition = true;
        bool m_RootMotionRotation = true;
    };
}
