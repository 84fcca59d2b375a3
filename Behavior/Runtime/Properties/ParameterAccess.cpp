/*
 * Connects a property to a parameter held by a processor. Read and Write both resolve the
 * processor from the call's arguments and then address its runtime data by m_Key, so the key has
 * to follow m_Name whenever that changes.
 */
#include "Behavior/Runtime/Properties/ParameterAccess.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Engine/Core/PropertyName.h"

namespace Veltrane::Runtime::Behavior
{
    Processor* ResolveProcessor(const Common::PropertyGetGameObject& property, const Common::Args& args)
    {
        Engine::GameObject* object = property.Get(args);
        return object ? object->GetComponent<Processor>() : nullptr;
    }

    ParameterFields::ParameterFields() : m_Processor(Common::GetGameObjectSelf::Create()) {}

    ParameterLookup ParameterFields::Read(const Common::Args& args) const
    {
        Processor* processor = ResolveProcessor(m_Processor, args);
        if (!processor) return {};
        // The flag is true even when the parameter is missing, which lets a caller tell that case
        // from a missing processor.
        return {true, processor->RuntimeData().GetParameter(m_Key)};
    }

    void ParameterFields::Write(const Variables::DynamicValue& value, const Common::Args& args) const
    {
        Processor* processor = ResolveProcessor(m_Processor, args);
        if (!processor) return;
        processor->RuntimeData().SetParameter(m_Key, value);
    }

    std::string ParameterFields::Text() const { return m_Processor.String() + "[" + m_Name.String() + "]"; }

    void ParameterFields::Serialize(Engine::Archive& ar)
    {
        ar("m_Processor", m_Processor);
        ar("m_Name", m_Name);
        // The key is not stored, so it is rebuilt here; otherwise a loaded name would still look
        // up the previous key.
        m_Key = Engine::PropertyName(m_Name.String());
    }
}
