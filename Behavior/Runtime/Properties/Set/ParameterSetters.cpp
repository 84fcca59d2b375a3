/*
 * Implements eight setter kinds that write one typed value into a processor's parameter and read
 * it back. Both directions go through m_Fields with the caller's args: Set hands the value to
 * Write, while Get takes the ParameterLookup from Read, tests its Value and converts that to the
 * kind's own type. The methods keep nothing between calls, so a read-back depends on what the
 * lookup finds at that moment.
 */
#include "Behavior/Runtime/Properties/Set/ParameterSetters.h"

namespace Veltrane::Runtime::Behavior
{
    void SetBoolParameter::Set(const bool& value, const Common::Args& args) const { m_Fields.Write(value, args); }

    bool SetBoolParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // Value is tested before it is dereferenced, because a lookup that finds nothing leaves it
        // empty. A caller cannot tell this fallback from a stored false.
        return found.Value ? found.Value->AsBool() : false;
    }

    void SetColorParameter::Set(const Engine::Color& value, const Common::Args& args) const
    {
        m_Fields.Write(value, args);
    }

    Engine::Color SetColorParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // The fallback has zero in its fourth component as well, so it differs from the opaque
        // black (0, 0, 0, 1).
        return found.Value ? found.Value->AsColor() : Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    }

    void SetSceneObjectParameter::Set(Engine::GameObject* const& value, const Common::Args& args) const
    {
        m_Fields.Write(Variables::DynamicValue(value), args);
    }

    Engine::GameObject* SetSceneObjectParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // Callers must be ready for null, which is the answer when the lookup finds nothing.
        return found.Value ? found.Value->GetGameObject() : nullptr;
    }

    void SetNumberParameter::Set(const double& value, const Common::Args& args) const { m_Fields.Write(value, args); }

    double SetNumberParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // A missing parameter and a stored 0.0 look the same to the caller.
        return found.Value ? found.Value->AsNumber() : 0.0;
    }

    void SetSpriteParameter::Set(const std::shared_ptr<Common::Sprite>& value, const Common::Args& args) const
    {
        m_Fields.Write(Variables::DynamicValue(value), args);
    }

    std::shared_ptr<Common::Sprite> SetSpriteParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->GetAsset<Common::Sprite>() : nullptr;
    }

    void SetStringParameter::Set(const std::string& value, const Common::Args& args) const
    {
        m_Fields.Write(Variables::DynamicValue(value), args);
    }

    std::string SetStringParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        // Reads through the general text conversion, not a typed read such as AsNumber.
        return found.Value ? found.Value->ToString() : std::string();
    }

    void SetTextureParameter::Set(const std::shared_ptr<Common::Texture>& value, const Common::Args& args) const
    {
        m_Fields.Write(Variables::DynamicValue(value), args);
    }

    std::shared_ptr<Common::Texture> SetTextureParameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->GetAsset<Common::Texture>() : nullptr;
    }

    void SetVector3Parameter::Set(const Engine::Vector3& value, const Common::Args& args) const
    {
        m_Fields.Write(value, args);
    }

    Engine::Vector3 SetVector3Parameter::Get(const Common::Args& args) const
    {
        const ParameterLookup found = m_Fields.Read(args);
        return found.Value ? found.Value->AsVector3() : Engine::Vector3(0.0f);
    }
}
