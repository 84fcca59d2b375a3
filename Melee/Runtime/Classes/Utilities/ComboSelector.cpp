/*
 * Resolves a combo tree from one of two sources, chosen by m_CombosFrom. Both sources are kept and
 * serialized whichever is selected, so switching between them loses neither.
 */
#include "Melee/Runtime/Classes/Utilities/ComboSelector.h"

#include "Melee/Runtime/DataAssets/Combos.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    ComboSelector::ComboSelector() : m_CombosEmbed(std::make_unique<ComboTree>()) {}
    ComboSelector::ComboSelector(ComboSelector&&) noexcept = default;
    ComboSelector& ComboSelector::operator=(ComboSelector&&) noexcept = default;
    ComboSelector::~ComboSelector() = default;

    const ComboTree* ComboSelector::Get() const
    {
        switch (m_CombosFrom)
        {
            case CombosFrom::Asset: return m_CombosAsset ? m_CombosAsset->Get() : nullptr;
            // Null once the selector has been moved from or given a null tree, so callers check
            // the result for this source too.
            case CombosFrom::Embedded: return m_CombosEmbed.get();
        }
        // Reached only when m_CombosFrom holds a number that matches no enumerator.
        throw Engine::ArgumentOutOfRange("m_CombosFrom", "A combo selector takes its tree from an asset or its own");
    }

    void ComboSelector::SetAsset(std::shared_ptr<Combos> asset) { m_CombosAsset = std::move(asset); }

    void ComboSelector::Serialize(Engine::Archive& ar)
    {
        ar("m_CombosFrom", m_CombosFrom);
        ar("m_CombosAsset", m_CombosAsset);
        ar("m_CombosEmbed", m_CombosEmbed);
    }
}
