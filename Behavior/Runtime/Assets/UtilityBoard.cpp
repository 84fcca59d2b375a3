/*
 * Scores the nodes after the root on each Run, picks one winner whose conditions hold, and keeps
 * its identifier in a record under the root, where the next Run or Abort finds it. The order
 * inside Run matters: the earlier node is looked up before scoring, cancelled only once a
 * different winner is known, and the new identifier is stored before the winner runs.
 */
#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Nodes/Shared/Conditions.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardRoot.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardRoot.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/TNodeUtilityBoard.h"
#include "Engine/Serialization/Archive.h"

#include <limits>
#include <memory>

namespace Veltrane::Runtime::Behavior
{
    UtilityBoard::UtilityBoard() = default;

    Status UtilityBoard::Run(Processor& processor)
    {
        Compile();
        const NodeList& nodes = Nodes();
        if (nodes.empty()) return Status::Success;

        const TNode& root = *nodes[INDEX_ROOT];
        std::shared_ptr<ValueUtilityBoardRoot> record = root.GetValue<ValueUtilityBoardRoot>(processor);
        if (!record)
        {
            record = std::make_shared<ValueUtilityBoardRoot>();
            processor.RuntimeData().SetValue(root, record);
        }
        // The node chosen last, found before scoring as its identifier was then; the record may change
        // while the nodes are scored.
        const Engine::IdString& runningId = record->RunningNodeId();
        TNode* current = runningId.IsEmpty() ? nullptr : GetFromNodeId(runningId);

        TNodeUtilityBoard* best = nullptr;
        // lowest() is the most negative float; min() is the smallest positive normal one and would
        // shut out scores of zero and below.
        float bestScore = std::numeric_limits<float>::lowest();
        for (size_t i = INDEX_ROOT + 1; i < nodes.size(); ++i)
        {
            auto* node = dynamic_cast<TNodeUtilityBoard*>(nodes[i].get());
            if (!node) continue;
            // Equal scores do not replace the best, so the earlier node wins a tie: of 0.4, 0.7
            // and 0.7 the second is kept.
            const float score = node->RecalculateScore(processor, *this);
            // Written this way round so that a NaN score beats any best, and anything beats a NaN best.
            if (score <= bestScore) continue;
            // Tested only for a node about to take the lead. A node that fails leaves bestScore
            // alone: after a best of 0.5, a failing 0.9 does not stop a later 0.6 from winning.
            if (!ConditionsHold(node->Conditions(), processor.Args())) continue;
            best = node;
            bestScore = score;
        }
        if (!best) return Status::Success;

        if (current && !(current->Id() == best->Id())) current->Cancel(processor, *this);

        record->SetRunningNodeId(best->Id());
        return best->Run(processor, *this);
    }

    void UtilityBoard::Abort(Processor& processor)
    {
        Compile();
        const NodeList& nodes = Nodes();
        if (nodes.empty()) return;
        std::shared_ptr<ValueUtilityBoardRoot> record = nodes[INDEX_ROOT]->GetValue<ValueUtilityBoardRoot>(processor);
        if (!record || record->RunningNodeId().IsEmpty()) return;
        if (TNode* current = GetFromNodeId(record->RunningNodeId())) current->Cancel(processor, *this);
        // Cleared even when the lookup found no node, so the next Run starts with no current node
        // to cancel.
        record->ClearRunningNodeId();
    }

    void UtilityBoard::Reset()
    {
        Nodes().clear();
        Nodes().push_back(NodeFactory::Create<NodeUtilityBoardRoot>());
    }

    float UtilityBoard::GetMinimum(const Common::Args& args) const { return static_cast<float>(m_Minimum.Get(args)); }

    float UtilityBoard::GetMaximum(const Common::Args& args) const { return static_cast<float>(m_Maximum.Get(args)); }

    void UtilityBoard::Serialize(Engine::Archive& ar)
    {
        Graph::Serialize(ar);
        ar("m_Minimum", m_Minimum);
        ar("m_Maximum", m_Maximum);
    }
}
