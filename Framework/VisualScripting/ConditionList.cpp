#include "Framework/VisualScripting/ConditionList.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::VisualScripting
{
    bool ConditionList::Check(const Common::Args& args) const
    {
        // Held alive for the call: a condition may touch whatever owns this list.
        std::shared_ptr<const Items> conditions = m_Conditions;
        for (const std::unique_ptr<Condition>& condition : *conditions)
            if (condition && !condition->Check(args)) return false;
        return true;
    }

    Condition* ConditionList::Get(size_t index) const
    {
        return index < m_Conditions->size() ? (*m_Conditions)[index].get() : nullptr;
    }

    void ConditionList::Add(std::unique_ptr<Condition> condition)
    {
        m_Conditions->push_back(std::move(condition));
    }

    void ConditionList::Serialize(Engine::Archive& ar)
    {
        if (ar.IsReading())
        {
            // A fresh list, so that copies taken earlier keep what they had.
            auto read = std::make_shared<Items>();
            ar("m_Conditions", *read);
            if (ar.Node().contains("m_Conditions")) m_Conditions = std::move(read);
            return;
        }
        ar("m_Conditions", *m_Conditions);
    }
}
