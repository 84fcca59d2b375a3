#pragma once

#include "Melee/Runtime/Classes/Combos/ComboTree.h"

#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    class Combos;

    // Where a weapon's combo tree comes from.
    enum class CombosFrom : int32_t
    {
        Asset = 0,
        Embedded = 1,
    };
    VELTRANE_ENUM(CombosFrom, {{CombosFrom::Asset, "Asset"}, {CombosFrom::Embedded, "Embedded"}})

    // Gives a melee weapon its combo tree: the weapon's own, or the one of a shared Combos asset.
    //
    // Stored fields: m_CombosFrom (Asset), m_CombosAsset (Combos or none), m_CombosEmbed (a ComboTree
    // stored with its "$type"; a new empty tree by default).
    class ComboSelector
    {
    public:
        ComboSelector();
        ComboSelector(ComboSelector&&) noexcept;
        ComboSelector& operator=(ComboSelector&&) noexcept;
        ~ComboSelector();

        // Embedded: the weapon's own tree; Asset: the asset's tree, or null without an asset. Any
        // other source is an Engine::ArgumentOutOfRange.
        const ComboTree* Get() const;

        CombosFrom From() const { return m_CombosFrom; }
        const std::shared_ptr<Combos>& Asset() const { return m_CombosAsset; }
        ComboTree* MutableEmbedded() { return m_CombosEmbed.get(); }

        void SetFrom(CombosFrom from) { m_CombosFrom = from; }
        void SetAsset(std::shared_ptr<Combos> asset);
        void SetEmbedded(std::unique_ptr<ComboTree> tree) { m_CombosEmbed = std::move(tree); }

        void Serialize(Engine::Archive& ar);

    private:
        CombosFrom m_CombosFrom = CombosFrom::Asset;
        std::shared_ptr<Combos> m_CombosAsset;
        std::unique_ptr<ComboTree> m_CombosEmbed;
    };
}
