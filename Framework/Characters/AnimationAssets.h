#pragma once

#include "Framework/Properties/AssetTypes.h"

#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;

    using Common::AnimationClip;

    // The body parts a clip plays on. Only its name is kept. Stored field: m_Name.
    class AvatarMask : public Common::NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;
    };

    // A looping pose or locomotion set that a state layer holds (a guard pose, a weapon stance).
    // Stored fields: m_Name, m_Clip (animation clip or none).
    class AnimationState : public Common::NamedAsset
    {
    public:
        AnimationState() = default;
        explicit AnimationState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr)
            : NamedAsset(std::move(name)), m_Clip(std::move(clip))
        {
        }

        const std::shared_ptr<AnimationClip>& Clip() const { return m_Clip; }
        void Serialize(Engine::Archive& ar) override;

    private:
        std::shared_ptr<AnimationClip> m_Clip;
    };

    // How a state or gesture mixes with what plays below it.
    enum class BlendMode : int32_t
    {
        Blend = 0,
        Additive = 1,
    };
    VELTRANE_ENUM(BlendMode, {{BlendMode::Blend, "Blend"}, {BlendMode::Additive, "Additive"}})

    // What a state reference points at, chosen by kind in the editor.
    class TStateType
    {
    public:
        virtual ~TStateType() = default;

        // Whether something was chosen that the character can play.
        virtual bool IsValid(const Character& character) const = 0;
        // The readable name the recordings use; "(none)" when nothing was chosen.
        virtual std::string Name() const = 0;
        virtual std::unique_ptr<TStateType> Clone() const = 0;
        virtual void Serialize(Engine::Archive& ar) = 0;
    };

    // A state asset. Stored field: m_State (AnimationState or none).
    class StateTypeAsset final : public TStateType
    {
    public:
        StateTypeAsset() = default;
        explicit StateTypeAsset(std::shared_ptr<AnimationState> state) : m_State(std::move(state)) {}

        bool IsValid(const Character& character) const override;
        std::string Name() const override;
        std::unique_ptr<TStateType> Clone() const override { return std::make_unique<StateTypeAsset>(m_State); }
        void Serialize(Engine::Archive& ar) override;

        const std::shared_ptr<AnimationState>& State() const { return m_State; }

    private:
        std::shared_ptr<AnimationState> m_State;
    };

    // A bare clip held as a state. Stored field: m_Clip (animation clip or none).
    class StateTypeClip final : public TStateType
    {
    public:
        StateTypeClip() = default;
        explicit StateTypeClip(std::shared_ptr<AnimationClip> clip) : m_Clip(std::move(clip)) {}

        bool IsValid(const Character& character) const override;
        std::string Name() const override;
        std::unique_ptr<TStateType> Clone() const override { return std::make_unique<StateTypeClip>(m_Clip); }
        void Serialize(Engine::Archive& ar) override;

        const std::shared_ptr<AnimationClip>& Clip() const { return m_Clip; }

    private:
        std::shared_ptr<AnimationClip> m_Clip;
    };

    // A reference to an animation state, as weapons, shields and skills store it.
    //
    // Stored field: m_StateType (polymorphic TStateType; default a StateTypeAsset with nothing chosen).
    // Copies are deep, so every holder keeps its own kind.
    class StateReference
    {
    public:
        StateReference() : m_StateType(std::make_unique<StateTypeAsset>()) {}
        explicit StateReference(std::unique_ptr<TStateType> type) : m_StateType(std::move(type)) {}
        explicit StateReference(std::shared_ptr<AnimationState> state)
            : m_StateType(std::make_unique<StateTypeAsset>(std::move(state)))
        {
        }
        StateReference(const StateReference& other);
        StateReference& operator=(const StateReference& other);
        StateReference(StateReference&&) noexcept = default;
        StateReference& operator=(StateReference&&) noexcept = default;
        ~StateReference() = default;

        // True when a kind is set and it chose something the character can play. A null character
        // plays nothing.
        bool IsValid(const Character* character) const;
        std::string Name() const;
        const TStateType* Type() const { return m_StateType.get(); }

        void Serialize(Engine::Archive& ar);

    private:
        std::unique_ptr<TStateType> m_StateType;
    };

    // The readable name of a clip or mask for recordings; "(none)" for none.
    std::string DisplayName(const Common::NamedAsset* asset);
}
