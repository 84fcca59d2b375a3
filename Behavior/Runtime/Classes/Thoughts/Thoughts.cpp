/*
 * Turns a plan's thoughts into a belief state by evaluating each named one with the processor's
 * arguments, and passes the stored fields through the archive.
 */
#include "Behavior/Runtime/Classes/Thoughts/Thoughts.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    void Thought::Serialize(Engine::Archive& ar)
    {
        ar("m_Name", m_Name);
        ar("m_Value", m_Value);
    }

    State Thoughts::Meditate(const Processor& processor) const
    {
        State state;
        for (const auto& thought : m_List)
        {
            // Null entries are tested first, since the name is read through the pointer.
            if (!thought || thought->Name().empty()) continue;
            state.Set(Engine::PropertyName(thought->Name()), thought->GetValue(processor.Args()));
        }
        return state;
    }

    void Thoughts::Serialize(Engine::Archive& ar) { ar("m_List", m_List); }
}
