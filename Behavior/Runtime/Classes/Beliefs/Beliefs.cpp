/*
 * Implements belief lists, the world state they are applied to, and the weighing of plans. State
 * keeps only true names: a true belief inserts its name and a false one erases it, so a name set
 * to false and a name never set read alike. Plan::GenerateWeight relies on this when it asks the
 * complete state which goals are true.
 */
#include "Behavior/Runtime/Classes/Beliefs/Beliefs.h"

#include "Behavior/Runtime/Classes/Beliefs/Plan.h"
#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <limits>

namespace Veltrane::Runtime::Behavior
{
    std::string Belief::Title() const { return fmt::format("{} = {}", m_Name.String(), m_Value ? "True" : "False"); }

    void Belief::Serialize(Engine::Archive& ar)
    {
        ar("m_Name", m_Name);
        ar("m_Value", m_Value);
    }

    Beliefs Beliefs::Copy() const
    {
        Beliefs copy;
        // Null entries are dropped, so the copy can be shorter than the list.
        for (const auto& belief : m_List)
            if (belief) copy.Add(std::make_unique<Belief>(belief->Name().String(), belief->Value()));
        return copy;
    }

    bool Beliefs::Resolves(const Belief& preBelief) const
    {
        for (const auto& belief : m_List)
            if (belief && belief->Name() == preBelief.Name() && belief->Value() == preBelief.Value()) return true;
        return false;
    }

    bool Beliefs::Resolves(const Goal& goal) const
    {
        // One true belief is enough, even if another entry gives the same name the value false.
        for (const auto& belief : m_List)
            if (belief && belief->Name() == goal.Name() && belief->Value()) return true;
        return false;
    }

    void Beliefs::Serialize(Engine::Archive& ar) { ar("m_List", m_List); }

    void State::Set(const Engine::PropertyName& name, bool value)
    {
        if (value)
            m_Beliefs.insert(name);
        else
            m_Beliefs.erase(name);
    }

    void State::Apply(const Beliefs* beliefs)
    {
        if (!beliefs) return;
        // The last entry of a name wins: door = true followed by door = false leaves door absent.
        for (const auto& belief : beliefs->Items())
            if (belief) Set(Engine::PropertyName(belief->Name().String()), belief->Value());
    }

    void State::Reset(const Beliefs* beliefs)
    {
        Clear();
        Apply(beliefs);
    }

    bool State::CanResolveWith(const Beliefs* beliefs) const
    {
        if (!beliefs) return true;
        for (const auto& belief : beliefs->Items())
            if (belief && belief->Value() != Get(Engine::PropertyName(belief->Name().String()))) return false;
        return true;
    }

    bool State::CanResolveWith(const State* other) const
    {
        if (!other) return true;
        // Extra true names here do no harm: {a, b} resolves {a}, but {a} does not resolve {a, b}.
        for (const Engine::PropertyName& name : other->m_Beliefs)
            if (!Get(name)) return false;
        return true;
    }

    const Plan Plan::NONE{};

    void Plan::GenerateWeight(const std::vector<Goal>& goals)
    {
        // Cleared before the early return, so that a plan without tasks or complete state does not
        // keep an old weight.
        Weight = 0.0f;
        if (!Exists() || !CompleteState) return;
        // At cost 2, true goals weighing 4 and 1 give 2 + 0.5 = 2.5.
        for (const Goal& goal : goals)
        {
            if (!CompleteState->Get(Engine::PropertyName(goal.Name().String()))) continue;
            // A plan that costs nothing would weigh without bound: it counts nothing instead.
            Weight += m_Cost > std::numeric_limits<float>::denorm_min() ? goal.Weight() / m_Cost : 0.0f;
        }
    }

    std::string Plan::ToString() const
    {
        std::string text;
        for (const Engine::IdString& id : Sequence) text += fmt::format("- {}\n", id.String());
        return text;
    }
}
