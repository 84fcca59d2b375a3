#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Variables/DynamicValue.h"
#include "Engine/Core/IdString.h"
#include "Engine/Core/PropertyName.h"
#include "Engine/Serialization/Archive.h"

#include <optional>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    class Processor;

    // The processor component of the object an object property answers; null when either is missing.
    Processor* ResolveProcessor(const Common::PropertyGetGameObject& property, const Common::Args& args);

    // What a parameter kind finds at one call: whether there was a processor, and the parameter's value
    // (none when the processor holds no parameter of that name, or there is no processor).
    struct ParameterLookup
    {
        bool HasProcessor = false;
        std::optional<Variables::DynamicValue> Value;
    };

    // The two stored fields every processor parameter kind has, in this order: m_Processor (default the
    // self object property) and m_Name (default empty). The processor is looked up again at every call;
    // nothing is cached, so a processor added or removed later is seen at once.
    class ParameterFields
    {
    public:
        ParameterFields();

        ParameterLookup Read(const Common::Args& args) const;
        // Does nothing without a processor; an unknown name changes nothing.
        void Write(const Variables::DynamicValue& value, const Common::Args& args) const;
        // "{processor}[{name}]".
        std::string Text() const;
        void Serialize(Engine::Archive& ar);

        const Common::PropertyGetGameObject& ProcessorProperty() const noexcept { return m_Processor; }
        const Engine::IdString& Name() const noexcept { return m_Name; }
        void SetProcessor(Common::PropertyGetGameObject processor) { m_Processor = std::move(processor); }
        void SetName(Engine::IdString name)
        {
            m_Name = std::move(name);
            m_Key = Engine::PropertyName(m_Name.String());
        }

    private:
        Common::PropertyGetGameObject m_Processor;
        Engine::IdString m_Name;
        // The name as the processor's parameter table keys it, interned once rather than at every call.
        Engine::PropertyName m_Key;
    };

    // Mixes the parameter fields into a framework getter or setter kind.
    template <class TKindBase>
    class TParameterKind : public TKindBase
    {
    public:
        std::string String() const override { return m_Fields.Text(); }
        void Serialize(Engine::Archive& ar) override { m_Fields.Serialize(ar); }

        ParameterFields& Fields() noexcept { return m_Fields; }
        const ParameterFields& Fields() const noexcept { return m_Fields; }

    protected:
        ParameterFields m_Fields;
    };
}
