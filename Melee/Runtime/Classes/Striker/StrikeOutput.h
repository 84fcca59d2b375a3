#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Veltrane::Runtime::Melee
{
    // One object a strike shape overlapped, with the world point where it was first detected.
    // Results are the same result when they name the same object; the point plays no part.
    class StrikeOutput
    {
    public:
        StrikeOutput() = default;
        StrikeOutput(Engine::GameObject* hitObject, const Engine::Vector3& point) : m_HitObject(hitObject), m_Point(point)
        {
        }

        // The result with no object and a zero point.
        static const StrikeOutput NONE;

        // Null once the object has been destroyed.
        Engine::GameObject* HitObject() const { return m_HitObject.Get(); }
        const Engine::Vector3& Point() const { return m_Point; }

        friend bool operator==(const StrikeOutput& a, const StrikeOutput& b) { return a.m_HitObject == b.m_HitObject; }

    private:
        Engine::Ref<Engine::GameObject> m_HitObject;
        Engine::Vector3 m_Point{0.0f};
    };

    inline const StrikeOutput StrikeOutput::NONE{};
}
