/*
 * Starts each of these setter properties with its None kind, so a write through an unconfigured
 * property is dropped. The constructors are defined outside their classes because the macro
 * declares each None class after the property that creates it, and std::make_unique needs the
 * complete type.
 */
#include "Framework/Properties/PropertySetters.h"

namespace Veltrane::Runtime::Common
{
    PropertySetNumber::PropertySetNumber() : PropertySet(std::make_unique<SetNumberNone>()) {}
    PropertySetBool::PropertySetBool() : PropertySet(std::make_unique<SetBoolNone>()) {}
    PropertySetString::PropertySetString() : PropertySet(std::make_unique<SetStringNone>()) {}
    PropertySetColor::PropertySetColor() : PropertySet(std::make_unique<SetColorNone>()) {}
    PropertySetGameObject::PropertySetGameObject() : PropertySet(std::make_unique<SetGameObjectNone>()) {}
    PropertySetSprite::PropertySetSprite() : PropertySet(std::make_unique<SetSpriteNone>()) {}
    PropertySetTexture::PropertySetTexture() : PropertySet(std::make_unique<SetTextureNone>()) {}
    PropertySetVector3::PropertySetVector3() : PropertySet(std::make_unique<SetVector3None>()) {}
    PropertySetPosition::PropertySetPosition() : PropertySet(std::make_unique<SetPositionNone>()) {}
}
