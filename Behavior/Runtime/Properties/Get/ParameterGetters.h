#pragma once

#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Framework/Common/Location.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetColor.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Properties/PropertyGetRotation.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Engine/Core/Math.h"

#include <memory>
#include <string>

// Getter kinds that read a processor's parameter by name. Without a processor or without the parameter
// each answers its type's default; exact kinds raise Engine::InvalidCast for a value of another kind.
namespace Veltrane::Runtime::Behavior
{
    // The general truth conversion; a value it cannot convert raises Variables::ConversionError.
    class GetBoolParameter : public TParameterKind<Common::PropertyTypeGetBool>
    {
    public:
        bool Get(const Common::Args& args) const override;
    };

    class GetColorParameter : public TParameterKind<Common::PropertyTypeGetColor>
    {
    public:
        Engine::Color Get(const Common::Args& args) const override;
    };

    class GetDecimalParameter : public TParameterKind<Common::PropertyTypeGetDecimal>
    {
    public:
        double Get(const Common::Args& args) const override;

        // Self object, empty name: the default score of a utility-board node.
        static Common::PropertyGetDecimal Create();
    };

    class GetDirectionParameter : public TParameterKind<Common::PropertyTypeGetDirection>
    {
    public:
        Engine::Vector3 Get(const Common::Args& args) const override;
    };

    // A value of another kind answers no object.
    class GetSceneObjectParameter : public TParameterKind<Common::PropertyTypeGetGameObject>
    {
    public:
        Engine::GameObject* Get(const Common::Args& args) const override;
    };

    // A scene object gives its marker's location, else its position and rotation now; a vector gives
    // that position without a rotation; anything else the empty location.
    class GetLocationParameter : public TParameterKind<Common::PropertyTypeGetLocation>
    {
    public:
        Common::Location Get(const Common::Args& args) const override;

        static Common::PropertyGetLocation Create();
    };

    class GetPositionParameter : public TParameterKind<Common::PropertyTypeGetPosition>
    {
    public:
        Engine::Vector3 Get(const Common::Args& args) const override;
    };

    // The vector read as Euler degrees. Without a processor the all-zero quaternion, without the
    // parameter the identity: stored graphs were tuned against exactly these two answers.
    class GetRotationParameter : public TParameterKind<Common::PropertyTypeGetRotation>
    {
    public:
        Engine::Quaternion Get(const Common::Args& args) const override;
    };

    // Exactly a sprite, else none.
    class GetSpriteParameter : public TParameterKind<Common::PropertyTypeGetSprite>
    {
    public:
        std::shared_ptr<Common::Sprite> Get(const Common::Args& args) const override;
    };

    // The text form of whatever the parameter holds.
    class GetStringParameter : public TParameterKind<Common::PropertyTypeGetString>
    {
    public:
        std::string Get(const Common::Args& args) const override;
    };

    // Any kind of texture, else none.
    class GetTextureParameter : public TParameterKind<Common::PropertyTypeGetTexture>
    {
    public:
        std::shared_ptr<Common::Texture> Get(const Common::Args& args) const override;
    };
}
