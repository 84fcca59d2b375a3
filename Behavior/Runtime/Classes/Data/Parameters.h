/*
 * Keeps a graph's parameters in an owning list that can be moved but not copied; RuntimeData walks
 * it in order and copies the entries, so the declared ones stay as they are.
 */
#pragma once

#include "Behavior/Runtime/Classes/Data/Parameter.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A graph's own parameters, in declared order. Stored as {"m_List": [Parameter...]}.
    class Parameters
    {
    public:
        using ParameterList = std::vector<std::unique_ptr<Parameter>>;

        Parameters() = default;
        Parameters(Parameters&&) noexcept = default;
        Parameters& operator=(Parameters&&) noexcept = default;

        const ParameterList& List() const noexcept { return m_List; }
        size_t Length() const noexcept { return m_List.size(); }
        // Accepts null and repeated names; RuntimeData's merge skips the nulls.
        void Add(std::unique_ptr<Parameter> parameter) { m_List.push_back(std::move(parameter)); }

        void Serialize(Engine::Archive& ar);

    private:
        ParameterList m_List;
    };
}
