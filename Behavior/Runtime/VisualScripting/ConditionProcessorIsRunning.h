#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Condition.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    // True when the object's processor answered Running at its last iteration; false without one.
    // Stored field: m_Processor (an object instance property holding no object).
    class ConditionProcessorIsRunning : public VisualScripting::Condition
    {
    public:
        ConditionProcessorIsRunning();

        // "{processor} is Running".
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetProcessor(Common::PropertyGetGameObject processor) { m_Processor = std::move(processor); }

    protected:
        bool Run(const Common::Args& args) const override;

    private:
        Common::PropertyGetGameObject m_Processor;
    };
}
