#pragma once

#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertySetters.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"

#include <memory>
#include <string>

// Setter kinds that write a processor's parameter by name. Without a processor a write does nothing;
// the processor's runtime data ignores a name it does not hold. A read-back answers the type's default
// without a processor or parameter; a truth value, colour, number or vector read back from a value of
// another kind raises Engine::InvalidCast.
namespace Veltrane::Runtime::Behavior
{
    class SetBoolParameter : public TParameterKind<Common::PropertyTypeSetBool>
    {
    public:
        void Set(const bool& value, const Common::Args& args) const override;
        bool Get(const Common::Args& args) const override;
    };

    class SetColorParameter : public TParameterKind<Common::PropertyTypeSetColor>
    {
    public:
        void Set(const Engine::Color& value, const Common::Args& args) const override;
        Engine::Color Get(const Common::Args& args) const override;
    };

    class SetSceneObjectParameter : public TParameterKind<Common::PropertyTypeSetGameObject>
    {
    public:
        void Set(Engine::GameObject* const& value, const Common::Args& args) const override;
        Engine::GameObject* Get(const Common::Args& args) const override;
    };

    class SetNumberParameter : public TParameterKind<Common::PropertyTypeSetNumber>
    {
    public:
        void Set(const double& value, const Common::Args& args) const override;
        double Get(const Common::Args& args) const override;
    };

    class SetSpriteParameter : public TParameterKind<Common::PropertyTypeSetSprite>
    {
    public:
        void Set(const std::shared_ptr<Common::Sprite>& value, const Common::Args& args) const override;
        std::shared_ptr<Common::Sprite> Get(const Common::Args& args) const override;
    };

    class SetStringParameter : public TParameterKind<Common::PropertyTypeSetString>
    {
    public:
        void Set(const std::string& value, const Common::Args& args) const override;
        std::string Get(const Common::Args& args) const override;
    };

    class SetTextureParameter : public TParameterKind<Common::PropertyTypeSetTexture>
    {
    public:
        void Set(const std::shared_ptr<Common::Texture>& value, const Common::Args& args) const override;
        std::shared_ptr<Common::Texture> Get(const Common::Args& args) const override;
    };

    class SetVector3Parameter : public TParameterKind<Common::PropertyTypeSetVector3>
    {
    public:
        void Set(const Engine::Vector3& value, const Common::Args& args) const override;
        Engine::Vector3 Get(const Common::Args& args) const override;
    };
}
