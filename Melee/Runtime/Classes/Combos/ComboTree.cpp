/*
 * Stores combo items as a forest in one array of nodes that refer to each other by identifier, and
 * finds the item that a press leads to. The Match methods take the item played last, gather
 * candidates from the roots or its children, and leave the test of the press and the conditions to
 * each item. Lookups are binary searches, so the nodes must stay sorted by identifier: Add appends
 * the highest one, and Validate sorts and checks what was read.
 */
#include "Melee/Runtime/Classes/Combos/ComboTree.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Children returns its list by reference, so the empty answer for an unknown identifier
        // needs an object that outlives the call.
        const std::vector<int32_t> NO_IDS;
    }

    void ComboTree::Node::Serialize(Engine::Archive& ar)
    {
        ar("m_Id", m_Id);
        ar("m_Parent", m_Parent);
        ar("m_Children", m_Children);
        ar("m_Value", m_Value);
    }

    const ComboTree::Node* ComboTree::Find(int32_t id) const
    {
        // Finds the first node whose identifier is not below id; that node may hold a higher one,
        // hence the equality test.
        auto found = std::lower_bound(m_Nodes.begin(), m_Nodes.end(), id,
                                      [](const Node& node, int32_t value) { return node.m_Id < value; });
        return found != m_Nodes.end() && found->m_Id == id ? &*found : nullptr;
    }

    ComboTree::Node* ComboTree::Find(int32_t id)
    {
        return const_cast<Node*>(static_cast<const ComboTree*>(this)->Find(id));
    }

    int32_t ComboTree::Add(ComboItem item, int32_t parentId)
    {
        // Checked before anything changes, so a refused call leaves the tree as it was.
        if (parentId != NONE && !Find(parentId))
            throw Engine::ArgumentError(fmt::format("the combo tree holds no item {} to add a child to", parentId));
        // Counts on from the highest identifier and does not fill gaps: after 1, 2 and 5 comes 6.
        // Growing m_Nodes can move its elements, so pointers from Get or GetMutable should not be
        // kept across an Add.
        const int32_t id = m_Nodes.empty() ? 1 : m_Nodes.back().m_Id + 1;
        if (parentId == NONE)
            m_Roots.push_back(id);
        else
            Find(parentId)->m_Children.push_back(id);
        // The new identifier is the highest, so the nodes stay sorted.
        m_Nodes.push_back(Node{id, parentId, {}, std::move(item)});
        return id;
    }

    const ComboItem* ComboTree::Get(int32_t id) const
    {
        const Node* node = Find(id);
        return node ? &node->m_Value : nullptr;
    }

    ComboItem* ComboTree::GetMutable(int32_t id)
    {
        Node* node = Find(id);
        return node ? &node->m_Value : nullptr;
    }

    // Gives NONE both for a root and for an unknown identifier; IsRoot tells them apart.
    int32_t ComboTree::Parent(int32_t id) const
    {
        const Node* node = Find(id);
        return node ? node->m_Parent : NONE;
    }

    const std::vector<int32_t>& ComboTree::Children(int32_t id) const
    {
        const Node* node = Find(id);
        return node ? node->m_Children : NO_IDS;
    }

    const std::vector<int32_t>& ComboTree::GetCandidates(int32_t previousComboId) const
    {
        // An item without children gives an empty list, which leaves only the roots that may
        // interrupt a combo.
        return previousComboId == NONE ? m_Roots : Children(previousComboId);
    }

    ChargeMatch ComboTree::MatchCharge(int32_t previousComboId, const Input& input, const Common::Args& args) const
    {
        // During a combo, roots not marked InOrder are tried before the children and can break
        // into it. With roots 1 (InOrder) and 4 (not), and 2 a child of 1, a press after 1 tries 4
        // and then 2. Outside a combo this pass is skipped, since the next one covers every root
        // whatever its When.
        if (previousComboId != NONE)
        {
            for (int32_t id : m_Roots)
            {
                // The root just played does not interrupt itself.
                if (id == previousComboId) continue;
                const ComboItem* item = Get(id);
                if (!item || item->When() == MeleeExecute::InOrder) continue;
                if (item->CheckConsumeCharge(input, args) && item->CheckConditions(args)) return {previousComboId, id};
            }
        }
        // The first match in stored order wins, so the order of siblings is their priority.
        for (int32_t id : GetCandidates(previousComboId))
        {
            const ComboItem* item = Get(id);
            if (item && item->CheckConsumeCharge(input, args) && item->CheckConditions(args)) return {previousComboId, id};
        }
        return {previousComboId, NONE};
    }

    int32_t ComboTree::MatchExecuteTap(int32_t previousComboId, const Input& input, const Common::Args& args) const
    {
        // Same order as in MatchCharge: interrupting roots first, then the candidates that follow
        // the previous item.
        if (previousComboId != NONE)
        {
            for (int32_t id : m_Roots)
            {
                if (id == previousComboId) continue;
                const ComboItem* item = Get(id);
                if (!item || item->When() == MeleeExecute::InOrder) continue;
                if (item->CheckConsumeExecuteTap(input, args) && item->CheckConditions(args)) return id;
            }
        }
        for (int32_t id : GetCandidates(previousComboId))
        {
            const ComboItem* item = Get(id);
            if (item && item->CheckConsumeExecuteTap(input, args) && item->CheckConditions(args)) return id;
        }
        return NONE;
    }

    int32_t ComboTree::MatchExecuteCharge(int32_t currentComboId, const Input& input, float chargeDuration,
                                          const Common::Args& args) const
    {
        // Nothing is searched here: the charging item is already known, and the release either
        // confirms it or gives NONE. Its conditions are checked again, so a charge that started
        // may still be refused.
        const ComboItem* item = Get(currentComboId);
        if (!item) return NONE;
        if (!item->CheckConsumeExecuteCharge(input, chargeDuration, args) || !item->CheckConditions(args)) return NONE;
        return currentComboId;
    }

    bool ComboTree::IsRoot(int32_t nodeId) const
    {
        return std::find(m_Roots.begin(), m_Roots.end(), nodeId) != m_Roots.end();
    }

    std::vector<ComboItemParent> ComboTree::GetParentData(int32_t comboId) const
    {
        std::vector<ComboItemParent> parents;
        // Climbs from the parent to the root and then reverses, so the path reads from the root
        // down and leaves out the item itself: for 5 under 2 under 1 it holds the presses of 1 and
        // 2. A root or an unknown identifier gives an empty path.
        for (const Node* node = Find(Parent(comboId)); node; node = Find(node->m_Parent))
            parents.emplace_back(node->m_Value.Key(), node->m_Value.Mode(), node->m_Value.When());
        std::reverse(parents.begin(), parents.end());
        return parents;
    }

    void ComboTree::OnBeforeSerialize()
    {
        for (int32_t id : m_Roots)
        {
            ComboItem* item = GetMutable(id);
            // Switches the delay off on roots only and keeps its number, so enabling it again
            // restores the value. This changes the live tree, and Serialize does not call it.
            if (item && item->HasDelay().IsEnabled()) item->SetHasDelay(OptionalValue<float>(false, item->HasDelay().Value()));
        }
    }

    void ComboTree::Serialize(Engine::Archive& ar)
    {
        ar("m_Roots", m_Roots);
        ar("m_Nodes", m_Nodes);
        if (ar.IsReading()) Validate(ar);
    }

    void ComboTree::Validate(const Engine::Archive& ar)
    {
        // Runs before the sort, so i is still the position in the stored data that the message
        // names.
        for (size_t i = 0; i < m_Nodes.size(); ++i)
            if (m_Nodes[i].m_Id < 0)
                ar.Fail(fmt::format("m_Nodes/{}/m_Id: an item identifier is 0 or more, got {}", i, m_Nodes[i].m_Id));
        // Stored order carries no meaning; lookups want the nodes sorted.
        std::stable_sort(m_Nodes.begin(), m_Nodes.end(), [](const Node& a, const Node& b) { return a.m_Id < b.m_Id; });
        // Sorting has put equal identifiers side by side, so comparing neighbours finds every
        // duplicate.
        for (size_t i = 1; i < m_Nodes.size(); ++i)
            if (m_Nodes[i].m_Id == m_Nodes[i - 1].m_Id)
                ar.Fail(fmt::format("m_Nodes: the item identifier {} is used twice", m_Nodes[i].m_Id));

        // Each node is reached once, from the roots down, through a parent that lists it.
        std::vector<bool> reached(m_Nodes.size(), false);
        // Checks one link from both ends: the listed item must exist and must name the lister as
        // its parent. The lines after a failed check use the node, so they rely on Fail not
        // returning.
        auto reach = [&](int32_t id, int32_t parent, const std::string& field) {
            const Node* node = Find(id);
            if (!node) ar.Fail(fmt::format("{} names the item {}, which m_Nodes does not hold", field, id));
            if (node->m_Parent != parent)
                ar.Fail(fmt::format("{} names the item {}, whose m_Parent is {}, not {}", field, id, node->m_Parent, parent));
            const auto index = static_cast<size_t>(node - m_Nodes.data());
            if (reached[index]) ar.Fail(fmt::format("{} names the item {} a second time", field, id));
            reached[index] = true;
        };
        std::vector<int32_t> pending;
        for (int32_t id : m_Roots)
        {
            reach(id, NONE, "m_Roots");
            pending.push_back(id);
        }
        // Walks down with its own stack instead of recursion, so a deep tree does not use up the
        // call stack. It ends because reach refuses an item seen before, and Find cannot give null
        // for an item that reach has accepted.
        while (!pending.empty())
        {
            const int32_t id = pending.back();
            pending.pop_back();
            for (int32_t child : Find(id)->m_Children)
            {
                reach(child, id, fmt::format("m_Children of the item {}", id));
                pending.push_back(child);
            }
        }
        // Catches what the walk cannot see, such as two items that name each other as parent and
        // child: their links agree, but no root leads to them.
        for (size_t i = 0; i < m_Nodes.size(); ++i)
            if (!reached[i])
                ar.Fail(fmt::format("m_Nodes: no root leads to the item {} (its m_Parent is {})", m_Nodes[i].m_Id,
                                    m_Nodes[i].m_Parent));
    }
}
