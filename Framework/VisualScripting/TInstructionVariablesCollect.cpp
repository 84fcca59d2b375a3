/*
 * Gathers objects around a point into a list variable, leaving the search itself to a derived
 * class. Run resolves the origin and the two radii against the run's arguments, passes them to
 * Collect, and fills m_StoreIn from a copy of the answer, all within one call.
 */
#include "Framework/VisualScripting/TInstructionVariablesCollect.h"

#include "Engine/Core/Text.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::VisualScripting
{
    namespace
    {
        constexpr double DEFAULT_MAX_RADIUS = 10.0;
    }

    // m_StoreIn is not named here, so its own default constructor decides where the objects go.
    TInstructionVariablesCollect::TInstructionVariablesCollect()
        : m_Origin(Common::GetPositionSelf::Create()),
          m_MinRadius(Common::GetDecimalConstant::Create(0.0)),
          m_MaxRadius(Common::GetDecimalConstant::Create(DEFAULT_MAX_RADIUS))
    {
    }

    TInstructionVariablesCollect::TInstructionVariablesCollect(Common::PropertyGetPosition origin,
                                                               Common::PropertyGetDecimal minRadius,
                                                               Common::PropertyGetDecimal maxRadius,
                                                               Variables::CollectorListVariable storeIn)
        : m_Origin(std::move(origin)),
          m_MinRadius(std::move(minRadius)),
          m_MaxRadius(std::move(maxRadius)),
          m_StoreIn(std::move(storeIn))
    {
    }

    Engine::Task TInstructionVariablesCollect::Run(Common::Args args)
    {
        const Engine::Vector3 origin = m_Origin.Get(args);
        const auto maxRadius = static_cast<float>(m_MaxRadius.Get(args));
        const auto minRadius = static_cast<float>(m_MinRadius.Get(args));
        // Collect takes the maximum radius before the minimum, the reverse of the fields and of
        // the constructor; both are floats, so a swap would compile unnoticed.
        const std::vector<Engine::GameObject*>& found = Collect(origin.x, origin.y, origin.z, maxRadius, minRadius);
        // The copy, by handle, is what the list is filled from: the answer belongs to the derived class.
        const std::vector<Engine::Ref<Engine::GameObject>> objects(found.begin(), found.end());
        m_StoreIn.Fill(objects, args);
        return Completed();
    }

    std::string TInstructionVariablesCollect::Title() const
    {
        // The minimum radius is not part of the title: a ring from 2 to 10 units reads the same as
        // a full range of 10.
        return Engine::Text::Format("Collect {0} within {1} {2} units", TitleTarget(), m_Origin.String(),
                                    m_MaxRadius.String());
    }

    void TInstructionVariablesCollect::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_Origin", m_Origin);
        ar("m_MinRadius", m_MinRadius);
        ar("m_MaxRadius", m_MaxRadius);
        ar("m_StoreIn", m_StoreIn);
    }
}
