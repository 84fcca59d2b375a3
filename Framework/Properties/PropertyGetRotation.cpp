/*
 * Reads rotations from the context's objects at the moment of the call and supplies the Euler kind
 * that a default property holds. Self and target share one helper, which answers the identity for
 * a null or destroyed object, so callers cannot tell that case from an unrotated one.
 */
#include "Framework/Properties/PropertyGetRotation.h"

#include "Framework/Variables/DynamicValue.h"

namespace Veltrane::Runtime::Common
{
    namespace
    {
        Engine::Quaternion RotationOf(const Engine::GameObject* object)
        {
            return object && object->IsAlive() ? object->GetTransform().Rotation() : Engine::Math::Identity();
        }
    }

    PropertyGetRotation::PropertyGetRotation() : PropertyGet(std::make_unique<GetRotationEuler>()) {}
    PropertyGetRotation::PropertyGetRotation(const Engine::Vector3& eulerDegrees)
        : PropertyGet(std::make_unique<GetRotationEuler>(eulerDegrees))
    {
    }

    // Shows the stored angles in degrees, not the quaternion that Get makes from them.
    std::string GetRotationEuler::String() const { return Variables::DynamicValue(m_Euler).ToString(); }

    Engine::Quaternion GetRotationSelf::Get(const Args& args) const { return RotationOf(args.Self()); }
    PropertyGetRotation GetRotationSelf::Create() { return PropertyGetRotation(std::make_unique<GetRotationSelf>()); }

    Engine::Quaternion GetRotationTarget::Get(const Args& args) const { return RotationOf(args.Target()); }
    PropertyGetRotation GetRotationTarget::Create()
    {
        return PropertyGetRotation(std::make_unique<GetRotationTarget>());
    }
}
