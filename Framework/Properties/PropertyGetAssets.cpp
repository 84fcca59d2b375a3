/*
 * Starts each asset property on the kind that answers no asset. The bodies stand outside the
 * header because there each holder is declared before its None kind.
 */
#include "Framework/Properties/PropertyGetAssets.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetSprite::PropertyGetSprite() : PropertyGet(std::make_unique<GetSpriteNone>()) {}
    PropertyGetTexture::PropertyGetTexture() : PropertyGet(std::make_unique<GetTextureNone>()) {}
    PropertyGetAudio::PropertyGetAudio() : PropertyGet(std::make_unique<GetAudioNone>()) {}
    PropertyGetAnimation::PropertyGetAnimation() : PropertyGet(std::make_unique<GetAnimationNone>()) {}
    PropertyGetMaterial::PropertyGetMaterial() : PropertyGet(std::make_unique<GetMaterialNone>()) {}
}
