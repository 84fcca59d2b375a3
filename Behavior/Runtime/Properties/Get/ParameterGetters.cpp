/*
 * Reads one processor parameter per call and converts it to the type the property asks for. Each
 * getter goes through ParameterFields::Read, which finds the processor and looks the name up, and
 * then picks either the converted value or a fallback. Most fallbacks cover a missing processor
 * and a missing parameter alike; the rotation getter separates the two.
 */
#include "Behavior/Runtime/Properties/Get/ParameterGetters.h"

#include "Framework/Common/Marker.h"
#include "Engine/Scene/GameObject.h"

namespace Veltrane::Runtime::Behavior
{
    bool GetBoolParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->ToBool() : false;
    }

    Engine::Color GetColorParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // The fallback has zero alpha, so it is fully transparent rather than opaque black.
        return found.Value ? found.Value->AsColor() : Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    }

    double GetDecimalParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->AsNumber() : 0.0;
    }

    Common::PropertyGetDecimal GetDecimalParameter::Create()
    {
        // A new kind already points at the self object through the ParameterFields constructor, so
        // nothing needs setting here.
        return Common::PropertyGetDecimal(std::make_unique<GetDecimalParameter>());
    }

    Engine::Vector3 GetDirectionParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->AsVector3() : Engine::Vector3(0.0f);
    }

    Engine::GameObject* GetSceneObjectParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->GetGameObject() : nullptr;
    }

    Common::Location GetLocationParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        if (!found.Value) return {};
        const Variables::DynamicValue& value = *found.Value;
        // The kind is tested before each conversion, so a number or a string falls through to the
        // empty location instead of reaching a conversion meant for another kind.
        if (value.Is<Engine::GameObject>())
        {
            Engine::GameObject* object = value.AsGameObject();
            // The parameter can be of the object kind and still hold no object.
            if (!object) return {};
            // The marker takes precedence over the object's own position and rotation.
            if (const auto* marker = object->GetComponent<Common::Marker>()) return marker->GetLocation();
            return Common::Location::FromObject(object);
        }
        if (value.Is<Engine::Vector3>()) return Common::Location(value.AsVector3());
        return {};
    }

    Common::PropertyGetLocation GetLocationParameter::Create()
    {
        return Common::PropertyGetLocation(std::make_unique<GetLocationParameter>());
    }

    Engine::Vector3 GetPositionParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->AsVector3() : Engine::Vector3(0.0f);
    }

    Engine::Quaternion GetRotationParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // This test must precede the one for the value: without a processor the value is missing
        // too, and the identity would be answered instead.
        if (!found.HasProcessor) return Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        if (!found.Value) return Engine::Math::Identity();
        // A vector of (0, 90, 0) becomes a quarter turn about the Y axis.
        return Engine::Math::Euler(found.Value->AsVector3());
    }

    std::shared_ptr<Common::Sprite> GetSpriteParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // Another kind of value is turned away here, before the asset is asked for.
        if (!found.Value || !found.Value->Is<Common::Sprite>()) return nullptr;
        return found.Value->GetAsset<Common::Sprite>();
    }

    std::string GetStringParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->ToString() : std::string();
    }

    std::shared_ptr<Common::Texture> GetTextureParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->GetAsset<Common::Texture>() : nullptr;
    }
}
