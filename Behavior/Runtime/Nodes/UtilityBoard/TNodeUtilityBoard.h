#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/Score.h"
#include "Framework/Common/Args.h"
#include "Framework/VisualScripting/ConditionList.h"

#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A node of a utility board: scored at every iteration, chosen when its score is the highest and
    // its conditions hold. Nodes have no ports.
    // Stored fields after the node's: m_Score, m_Conditions.
    class TNodeUtilityBoard : public TNode
    {
    public:
        // Copies the score and the conditions from any utility-board node.
        void CopyFrom(const TNode* source) override;
        // Running goes back to Ready.
        void Cancel(Processor& processor, Graph& graph) override;

        // The value the node keeps its score in; none for the root.
        virtual std::shared_ptr<IValueWithScore> RequireData(Processor& processor) const = 0;
        // Evaluates the score with the processor's context, stores it in the node's value and answers it.
        virtual float RecalculateScore(Processor& processor, Graph& graph) const;

        bool CheckConditions(const Common::Args& args) const { return m_Conditions.Check(args); }
        std::string ScoreTitle() const { return m_Score.String(); }

        Behavior::Score& GetScore() noexcept { return m_Score; }
        const Behavior::Score& GetScore() const noexcept { return m_Score; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        const VisualScripting::ConditionList& Conditions() const noexcept { return m_Conditions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        TNodeUtilityBoard() = default;

        // The stored value under the node's identifier, or a new T stored there.
        template <class T>
        std::shared_ptr<IValueWithScore> RequireValue(Processor& processor) const
        {
            if (std::shared_ptr<IValueWithScore> stored = GetValue<IValueWithScore>(processor)) return stored;
            auto made = std::make_shared<T>();
            SetValue(processor, made);
            return made;
        }

    private:
        Behavior::Score m_Score;
        VisualScripting::ConditionList m_Conditions;
    };
}
