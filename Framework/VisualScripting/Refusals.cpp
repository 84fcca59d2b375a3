/*
 * Turns an instruction's refusal into an event on the scene of the run's self or target object,
 * and drops it when both are null.
 */
#include "Framework/VisualScripting/Refusals.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Veltrane::Runtime::VisualScripting
{
    void Refusals::Report(const Instruction& instruction, const Common::Args& args, std::string_view reason)
    {
        Engine::GameObject* object = args.Self() ? args.Self() : args.Target();
        if (!object) return;
        object->GetScene().Service<Refusals>().EventRefused.Invoke(instruction, args, reason);
    }
}
