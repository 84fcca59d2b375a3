/*
 * Reads positions from the context's objects at the moment of the call and supplies the constant
 * kind that a default property holds. Self and target share one helper, which answers the origin
 * for a null or destroyed object, so callers cannot tell that case from an object standing at the
 * origin.
 */
#include "Framework/Properties/PropertyGetPosition.h"

#include "Framework/Variables/DynamicValue.h"

namespace Veltrane::Runtime::Common
{
    namespace
    {
        Engine::Vector3 PositionOf(const Engine::GameObject* object)
        {
            return object && object->IsAlive() ? object->GetTransform().Position() : Engine::Math::Zero();
        }
    }

    PropertyGetPosition::PropertyGetPosition() : PropertyGet(std::make_unique<GetPositionVector3>()) {}
    PropertyGetPosition::PropertyGetPosition(const Engine::Vector3& value)
        : PropertyGet(std::make_unique<GetPositionVector3>(value))
    {
    }

    // The text comes from DynamicValue, so the label follows its vector formatting.
    std::string GetPositionVector3::String() const { return Variables::DynamicValue(m_Value).ToString(); }

    Engine::Vector3 GetPositionSelf::Get(const Args& args) const { return PositionOf(args.Self()); }
    PropertyGetPosition GetPositionSelf::Create() { return PropertyGetPosition(std::make_unique<GetPositionSelf>()); }

    Engine::Vector3 GetPositionTarget::Get(const Args& args) const { return PositionOf(args.Target()); }
    PropertyGetPosition GetPositionTarget::Create()
    {
        return PropertyGetPosition(std::make_unique<GetPositionTarget>());
    }
}
