#pragma once

#include "Engine/Core/IdString.h"

#include <algorithm>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // A belief that must become true and how much it matters; the weight is never below 1.
    class Goal
    {
    public:
        Goal(Engine::IdString name, float weight) : m_Name(std::move(name)), m_Weight(std::max(weight, 1.0f)) {}

        const Engine::IdString& Name() const noexcept { return m_Name; }
        float Weight() const noexcept { return m_Weight; }

    private:
        Engine::IdString m_Name;
        float m_Weight;
    };
}
