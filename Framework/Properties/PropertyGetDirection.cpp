/*
 * Answers directions, either a stored vector or the forward axis of the object that the context
 * names as self or target. Both object kinds share one helper and differ only in which object they
 * hand it.
 */
#include "Framework/Properties/PropertyGetDirection.h"

#include "Framework/Variables/DynamicValue.h"

namespace Veltrane::Runtime::Common
{
    namespace
    {
        Engine::Vector3 Forward(const Engine::GameObject* object)
        {
            // A missing object and one no longer alive both give the zero vector, so a reader that
            // normalises the result has to handle zero length.
            return object && object->IsAlive() ? object->GetTransform().Forward() : Engine::Math::Zero();
        }
    }

    PropertyGetDirection::PropertyGetDirection() : PropertyGet(std::make_unique<GetDirectionVector3>()) {}
    PropertyGetDirection::PropertyGetDirection(const Engine::Vector3& value)
        : PropertyGet(std::make_unique<GetDirectionVector3>(value))
    {
    }

    std::string GetDirectionVector3::String() const { return Variables::DynamicValue(m_Value).ToString(); }

    // The transform is asked at every read, so the answer follows the object as it turns.
    Engine::Vector3 GetDirectionSelfForward::Get(const Args& args) const { return Forward(args.Self()); }
    PropertyGetDirection GetDirectionSelfForward::Create()
    {
        return PropertyGetDirection(std::make_unique<GetDirectionSelfForward>());
    }

    Engine::Vector3 GetDirectionTargetForward::Get(const Args& args) const { return Forward(args.Target()); }
    PropertyGetDirection GetDirectionTargetForward::Create()
    {
        return PropertyGetDirection(std::make_unique<GetDirectionTargetForward>());
    }
}
