#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/TValue.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Veltrane::Runtime::Variables
{
    // A value that holds a reference to a shared asset of class TAsset, never owning or copying it.
    // Set keeps an asset of class TAsset or of a class derived from it and stores none for anything
    // else. TSelf names the final class, which declares `static const Engine::IdString TYPE_ID`:
    //
    //     class ValueSprite : public TValueAsset<ValueSprite, Common::Sprite> { ... TYPE_ID{"sprite"} };
    template <class TSelf, class TAsset>
    class TValueAsset : public TValue
    {
    public:
        TValueAsset() = default;
        explicit TValueAsset(std::shared_ptr<TAsset> value) : m_Value(std::move(value)) {}

        const std::shared_ptr<TAsset>& Value() const { return m_Value; }

        std::string String() const override { return m_Value ? Common::AssetName(m_Value.get()) : "(none)"; }
        Engine::IdString TypeID() const override { return TSelf::TYPE_ID; }
        std::type_index ValueType() const override { return typeid(TAsset); }
        bool CanSave() const override { return false; }
        std::unique_ptr<TValue> Copy() const override { return std::make_unique<TSelf>(m_Value); }
        DynamicValue Get() const override { return DynamicValue(m_Value); }
        void Set(const DynamicValue& value) override { m_Value = value.GetAsset<TAsset>(); }

        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        // The create function handed to ValueTypes::Register.
        static std::unique_ptr<TValue> Create(const DynamicValue& value)
        {
            return std::make_unique<TSelf>(value.GetAsset<TAsset>());
        }

    protected:
        std::shared_ptr<TAsset> m_Value;
    };

    // A number. Set keeps a number, reads a truth value as 1 or 0, and stores 0 for anything else.
    class ValueNumber : public TValue
    {
    public:
        inline static const Engine::IdString TYPE_ID{"number"};

        ValueNumber() = default;
        explicit ValueNumber(double value) : m_Value(value) {}

        double Value() const { return m_Value; }

        std::string String() const override;
        Engine::IdString TypeID() const override { return TYPE_ID; }
        std::type_index ValueType() const override { return typeid(double); }
        bool CanSave() const override { return true; }
        std::unique_ptr<TValue> Copy() const override { return std::make_unique<ValueNumber>(m_Value); }
        DynamicValue Get() const override { return DynamicValue(m_Value); }
        void Set(const DynamicValue& value) override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static std::unique_ptr<TValue> Create(const DynamicValue& value);

    private:
        double m_Value = 0.0;
    };

    // A truth value. Set keeps a truth value, reads a number as true unless zero, and stores false for
    // anything else.
    class ValueBool : public TValue
    {
    public:
        inline static const Engine::IdString TYPE_ID{"boolean"};

        ValueBool() = default;
        explicit ValueBool(bool value) : m_Value(value) {}

        bool Value() const { return m_Value; }

        std::string String() const override;
        Engine::IdString TypeID() const override { return TYPE_ID; }
        std::type_index ValueType() const override { return typeid(bool); }
        bool CanSave() const override { return true; }
        std::unique_ptr<TValue> Copy() const override { return std::make_unique<ValueBool>(m_Value); }
        DynamicValue Get() const override { return DynamicValue(m_Value); }
        void Set(const DynamicValue& value) override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static std::unique_ptr<TValue> Create(const DynamicValue& value);

    private:
        bool m_Value = false;
    };

    // A text. Set stores the text form of whatever it is given (none gives the empty text).
    class ValueString : public TValue
    {
    public:
        inline static const Engine::IdString TYPE_ID{"string"};

        ValueString() = default;
        explicit ValueString(std::string value) : m_Value(std::move(value)) {}

        const std::string& Value() const { return m_Value; }

        std::string String() const override { return m_Value; }
        Engine::IdString TypeID() const override { return TYPE_ID; }
        std::type_index ValueType() const override { return typeid(std::string); }
        bool CanSave() const override { return true; }
        std::unique_ptr<TValue> Copy() const override { return std::make_unique<ValueString>(m_Value); }
        DynamicValue Get() const override { return DynamicValue(m_Value); }
        void Set(const DynamicValue& value) override { m_Value = value.ToString(); }
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static std::unique_ptr<TValue> Create(const DynamicValue& value);

    private:
        std::string m_Value;
    };

    // A colour. Set keeps a colour and stores (0, 0, 0, 0) for anything else.
    class ValueColor : public TValue
    {
    public:
        inline static const Engine::IdString TYPE_ID{"color"};

        ValueColor() = default;
        explicit ValueColor(const Engine::Color& value) : m_Value(value) {}

        const Engine::Color& Value() const { return m_Value; }

        std::string String() const override { return DynamicValue(m_Value).ToString(); }
        Engine::IdString TypeID() const override { return TYPE_ID; }
        std::type_index ValueType() const override { return typeid(Engine::Color); }
        bool CanSave() const override { return true; }
        std::unique_ptr<TValue> Copy() const override { return std::make_unique<ValueColor>(m_Value); }
        DynamicValue Get() const override { return DynamicValue(m_Value); }
        void Set(const DynamicValue& value) override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static std::unique_ptr<TValue> Create(const DynamicValue& value);

    private:
        Engine::Color m_Value;
    };

    // A 3D vector (positions and directions). Set keeps a vector and stores (0, 0, 0) for anything else.
    class ValueVector3 : public TValue
    {
    public:
        inline static const Engine::IdString TYPE_ID{"vector3"};

        ValueVector3() = default;
        explicit ValueVector3(const Engine::Vector3& value) : m_Value(value) {}

        const Engine::Vector3& Value() const { return m_Value; }

        std::string String() const override { return DynamicValue(m_Value).ToString(); }
        Engine::IdString TypeID() const override { return TYPE_ID; }
        std::type_index ValueType() const override { return typeid(Engine::Vector3); }
        bool CanSave() const override { return true; }
        std::unique_ptr<TValue> Copy() const override { return std::make_unique<ValueVector3>(m_Value); }
        DynamicValue Get() const override { return DynamicValue(m_Value); }
        void Set(const DynamicValue& value) override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static std::unique_ptr<TValue> Create(const DynamicValue& value);

    private:
        Engine::Vector3 m_Value{0.0f};
    };

    // A scene object, held by Ref. Set keeps an object and stores none for anything else.
    class ValueGameObject : public TValue
    {
    public:
        inline static const Engine::IdString TYPE_ID{"game-object"};

        ValueGameObject() = default;
        explicit ValueGameObject(Engine::GameObject* value) : m_Value(value) {}

        Engine::GameObject* Value() const;

        std::string String() const override;
        Engine::IdString TypeID() const override { return TYPE_ID; }
        std::type_index ValueType() const override { return typeid(Engine::GameObject); }
        bool CanSave() const override { return false; }
        std::unique_ptr<TValue> Copy() const override;
        DynamicValue Get() const override { return DynamicValue(Value()); }
        void Set(const DynamicValue& value) override { m_Value = Engine::Ref<Engine::GameObject>(value.GetGameObject()); }
        void Serialize(Engine::Archive& ar) override;

        static std::unique_ptr<TValue> Create(const DynamicValue& value);

    private:
        Engine::Ref<Engine::GameObject> m_Value;
    };

    class ValueSprite : public TValueAsset<ValueSprite, Common::Sprite>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"sprite"};
        using TValueAsset::TValueAsset;
    };

    // Holds any kind of texture.
    class ValueTexture : public TValueAsset<ValueTexture, Common::Texture>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"texture"};
        using TValueAsset::TValueAsset;
    };
}
