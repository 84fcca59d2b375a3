/*
 * Wraps a derived condition's raw answer with the enabled and negated settings.
 */
#include "Framework/VisualScripting/Condition.h"

#include "Framework/Common/Catalogue.h"

#include "Engine/Core/Text.h"
#include "Engine/Serialization/Archive.h"

#include <typeinfo>

namespace Veltrane::Runtime::VisualScripting
{
    bool Condition::Check(const Common::Args& args) const
    {
        if (!m_IsEnabled) return DISABLED_ANSWER;
        // Inequality of two bools flips the answer only when negated: false with negation gives
        // true, true with negation gives false.
        return Run(args) != m_IsNegated;
    }

    std::string Condition::Title() const
    {
        return Common::CatalogueTitle(typeid(*this), "Condition");
    }

    void Condition::Serialize(Engine::Archive& ar)
    {
        ar("m_IsEnabled", m_IsEnabled);
        ar("m_IsNegated", m_IsNegated);
    }
}
