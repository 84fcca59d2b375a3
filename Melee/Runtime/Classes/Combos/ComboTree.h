#pragma once

#include "Melee/Runtime/Classes/Combos/ChargeMatch.h"
#include "Melee/Runtime/Classes/Combos/ComboItem.h"
#include "Melee/Runtime/Classes/Combos/ComboItemParent.h"

#include "Framework/Common/Args.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    class Input;

    // Which skill a buffered press plays. Items live under integer identifiers, unique within the
    // tree, each with its parent and its ordered children; the ordered roots start combos and the
    // children of an item are what may follow it. -1 (NONE) stands for no item.
    //
    // Stored as m_Roots (identifiers) and m_Nodes, each {m_Id, m_Parent, m_Children, m_Value (the
    // ComboItem)}. Loading refuses a tree whose structure does not hold together (an identifier
    // below 0 or used twice, a root or child that names no node, a parent that does not list its
    // child, a node no root leads to), naming the field.
    //
    // Looking up an identifier the tree does not hold answers none and no children, so matching
    // passes over it: identifiers are per tree, and a stance looks its current one up in the trees
    // of all its weapons.
    class ComboTree
    {
    public:
        static constexpr int32_t NONE = -1;

        ComboTree() = default;
        ComboTree(ComboTree&&) noexcept = default;
        ComboTree& operator=(ComboTree&&) noexcept = default;
        virtual ~ComboTree() = default;

        // Adds an item under `parentId` (NONE: a new root, after the others) and answers its new
        // identifier, one above the highest in use (1 for the first). A parent the tree does not
        // hold is an Engine::ArgumentError.
        int32_t Add(ComboItem item, int32_t parentId = NONE);

        // Null for an identifier the tree does not hold.
        const ComboItem* Get(int32_t id) const;
        ComboItem* GetMutable(int32_t id);
        bool Contains(int32_t id) const { return Find(id) != nullptr; }
        // NONE for a root and for an identifier the tree does not hold.
        int32_t Parent(int32_t id) const;
        const std::vector<int32_t>& Roots() const { return m_Roots; }
        // Empty for an identifier the tree does not hold.
        const std::vector<int32_t>& Children(int32_t id) const;
        size_t Count() const { return m_Nodes.size(); }

        // What a press from `previousComboId` may play: the roots from NONE, else its children.
        const std::vector<int32_t>& GetCandidates(int32_t previousComboId) const;

        // The first charge item that the charge press consumed this frame plays: any-time roots
        // other than the current item (while a combo runs), then the candidates.
        ChargeMatch MatchCharge(int32_t previousComboId, const Input& input, const Common::Args& args) const;
        // The same two passes for the consumed execute press and tap items; NONE when nothing matches.
        int32_t MatchExecuteTap(int32_t previousComboId, const Input& input, const Common::Args& args) const;
        // `currentComboId` when that item is a charge item of the consumed execute key held long
        // enough; else NONE (also when the tree does not hold it).
        int32_t MatchExecuteCharge(int32_t currentComboId, const Input& input, float chargeDuration,
                                   const Common::Args& args) const;

        // Editor views.
        bool IsRoot(int32_t nodeId) const;
        // The press of every ancestor of the item, from its root down to its parent; empty for a root.
        std::vector<ComboItemParent> GetParentData(int32_t comboId) const;

        void Serialize(Engine::Archive& ar);
        // Root items never keep a delay rule: it is switched off (keeping its value) before saving.
        void OnBeforeSerialize();

    private:
        struct Node
        {
            int32_t m_Id = NONE;
            int32_t m_Parent = NONE;
            std::vector<int32_t> m_Children;
            ComboItem m_Value;

            void Serialize(Engine::Archive& ar);
        };

        const Node* Find(int32_t id) const;
        Node* Find(int32_t id);
        void Validate(const Engine::Archive& ar);

        std::vector<int32_t> m_Roots;
        // Sorted by identifier.
        std::vector<Node> m_Nodes;
    };
}
