/*
 * Lets a node setting name an asset: a sprite, texture, audio clip, animation clip or material.
 * Each asset type repeats one pattern: a kind base that fixes the result type and the stored field
 * name, a holder, a kind that answers nothing and a kind that answers a picked asset. Two
 * templates carry the behaviour, and the classes per type add only names and a Create that wraps
 * the kind in its holder. A read goes from the holder to its kind, which answers a shared pointer
 * that may be null.
 */
#pragma once

#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltrane::Runtime::Common
{
    // The getter kind answering no asset. Label "(none)".
    template <class TBase>
    class TGetAssetNone : public TBase
    {
    public:
        // The result is a shared pointer, so readers get an empty one and have to test it before
        // use.
        typename TBase::Result Get(const Args&) const override { return nullptr; }
        std::string String() const override { return NONE_LABEL; }
    };

    // The getter kind answering an asset picked in the editor, stored under TBase::INSTANCE_FIELD.
    // Label: the asset's name, or "(none)".
    template <class TBase>
    class TGetAssetInstance : public TBase
    {
    public:
        using Result = typename TBase::Result;

        TGetAssetInstance() = default;
        explicit TGetAssetInstance(Result value) : m_Value(std::move(value)) {}

        // Answers a copy of the shared pointer, so the caller's asset stays alive even if this
        // kind is replaced meanwhile.
        Result Get(const Args&) const override { return m_Value; }
        // The null test comes first because a picked-asset kind may hold no asset; it then shows
        // the same label as the None kind.
        std::string String() const override { return m_Value ? AssetName(m_Value.get()) : NONE_LABEL; }
        // The field name comes from the kind base, so one template serves every asset type while
        // each keeps its own key in the data.
        void Serialize(Engine::Archive& ar) override { ar(TBase::INSTANCE_FIELD, m_Value); }

    private:
        // Null until an asset is given or loaded.
        Result m_Value;
    };

    // Sprites.
    class PropertyTypeGetSprite : public TPropertyTypeGet<std::shared_ptr<Sprite>>
    {
    public:
        // Part of the stored format: data saved under this key is no longer found if the string
        // changes.
        static constexpr std::string_view INSTANCE_FIELD = "m_Sprite";
    };

    class PropertyGetSprite : public PropertyGet<PropertyTypeGetSprite>
    {
    public:
        // No sprite.
        PropertyGetSprite();
        // Takes over the kind; a null pointer makes the base constructor throw.
        explicit PropertyGetSprite(std::unique_ptr<PropertyTypeGetSprite> kind) : PropertyGet(std::move(kind)) {}
    };

    class GetSpriteNone : public TGetAssetNone<PropertyTypeGetSprite>
    {
    public:
        // The holder's default constructor already makes a GetSpriteNone, so nothing is passed.
        static PropertyGetSprite Create() { return PropertyGetSprite(); }
    };

    class GetSpriteInstance : public TGetAssetInstance<PropertyTypeGetSprite>
    {
    public:
        using TGetAssetInstance::TGetAssetInstance;
        // Without an argument the holder has a GetSpriteInstance with no sprite. It reads as null
        // like GetSpriteNone, but it is another kind and has an "m_Sprite" field to store.
        static PropertyGetSprite Create(std::shared_ptr<Sprite> sprite = nullptr)
        {
            return PropertyGetSprite(std::make_unique<GetSpriteInstance>(std::move(sprite)));
        }
    };

    // Textures of every kind.
    class PropertyTypeGetTexture : public TPropertyTypeGet<std::shared_ptr<Texture>>
    {
    public:
        // The result type is the base Texture, so a Texture2D or RenderTexture fits, and a reader
        // that needs the exact type has to cast.
        static constexpr std::string_view INSTANCE_FIELD = "m_Texture";
    };

    class PropertyGetTexture : public PropertyGet<PropertyTypeGetTexture>
    {
    public:
        // No texture.
        PropertyGetTexture();
        explicit PropertyGetTexture(std::unique_ptr<PropertyTypeGetTexture> kind) : PropertyGet(std::move(kind)) {}
    };

    class GetTextureNone : public TGetAssetNone<PropertyTypeGetTexture>
    {
    public:
        static PropertyGetTexture Create() { return PropertyGetTexture(); }
    };

    class GetTextureInstance : public TGetAssetInstance<PropertyTypeGetTexture>
    {
    public:
        using TGetAssetInstance::TGetAssetInstance;
        // A shared pointer to a derived texture converts to the parameter by itself.
        static PropertyGetTexture Create(std::shared_ptr<Texture> texture = nullptr)
        {
            return PropertyGetTexture(std::make_unique<GetTextureInstance>(std::move(texture)));
        }
    };

    // Audio clips.
    class PropertyTypeGetAudio : public TPropertyTypeGet<std::shared_ptr<AudioClip>>
    {
    public:
        // Named for the clip, whereas animation clips use "m_Animation"; the two keys are not
        // interchangeable.
        static constexpr std::string_view INSTANCE_FIELD = "m_Clip";
    };

    class PropertyGetAudio : public PropertyGet<PropertyTypeGetAudio>
    {
    public:
        // No clip.
        PropertyGetAudio();
        explicit PropertyGetAudio(std::unique_ptr<PropertyTypeGetAudio> kind) : PropertyGet(std::move(kind)) {}
    };

    class GetAudioNone : public TGetAssetNone<PropertyTypeGetAudio>
    {
    public:
        static PropertyGetAudio Create() { return PropertyGetAudio(); }
    };

    // Works as the other picked-asset kinds do, although its name does not end in Instance.
    class GetAudioClip : public TGetAssetInstance<PropertyTypeGetAudio>
    {
    public:
        using TGetAssetInstance::TGetAssetInstance;
        static PropertyGetAudio Create(std::shared_ptr<AudioClip> clip = nullptr)
        {
            return PropertyGetAudio(std::make_unique<GetAudioClip>(std::move(clip)));
        }
    };

    // Animation clips.
    class PropertyTypeGetAnimation : public TPropertyTypeGet<std::shared_ptr<AnimationClip>>
    {
    public:
        static constexpr std::string_view INSTANCE_FIELD = "m_Animation";
    };

    class PropertyGetAnimation : public PropertyGet<PropertyTypeGetAnimation>
    {
    public:
        // No clip.
        PropertyGetAnimation();
        // Accepts any kind derived from PropertyTypeGetAnimation, not only the two declared below.
        explicit PropertyGetAnimation(std::unique_ptr<PropertyTypeGetAnimation> kind) : PropertyGet(std::move(kind)) {}
    };

    class GetAnimationNone : public TGetAssetNone<PropertyTypeGetAnimation>
    {
    public:
        static PropertyGetAnimation Create() { return PropertyGetAnimation(); }
    };

    class GetAnimationInstance : public TGetAssetInstance<PropertyTypeGetAnimation>
    {
    public:
        using TGetAssetInstance::TGetAssetInstance;
        // The clip is shared, not duplicated: a length changed later through another pointer shows
        // up in what this getter answers.
        static PropertyGetAnimation Create(std::shared_ptr<AnimationClip> clip = nullptr)
        {
            return PropertyGetAnimation(std::make_unique<GetAnimationInstance>(std::move(clip)));
        }
    };

    // Materials.
    class PropertyTypeGetMaterial : public TPropertyTypeGet<std::shared_ptr<Material>>
    {
    public:
        // Material is an alias of Engine::Material, so the engine's materials are held here
        // directly, without a wrapper.
        static constexpr std::string_view INSTANCE_FIELD = "m_Material";
    };

    class PropertyGetMaterial : public PropertyGet<PropertyTypeGetMaterial>
    {
    public:
        // No material.
        PropertyGetMaterial();
        explicit PropertyGetMaterial(std::unique_ptr<PropertyTypeGetMaterial> kind) : PropertyGet(std::move(kind)) {}
    };

    class GetMaterialNone : public TGetAssetNone<PropertyTypeGetMaterial>
    {
    public:
        static PropertyGetMaterial Create() { return PropertyGetMaterial(); }
    };

    class GetMaterialInstance : public TGetAssetInstance<PropertyTypeGetMaterial>
    {
    public:
        using TGetAssetInstance::TGetAssetInstance;
        // The pointer is moved through each step, so the kind ends up with the caller's share of
        // the material.
        static PropertyGetMaterial Create(std::shared_ptr<Material> material = nullptr)
        {
            return PropertyGetMaterial(std::make_unique<GetMaterialInstance>(std::move(material)));
        }
    };
}
