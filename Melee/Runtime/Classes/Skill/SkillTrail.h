#pragma once

#include "Melee/Runtime/Classes/Utilities/OptionalValue.h"

#include "Framework/Properties/AssetTypes.h"

#include <cstdint>
#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // A skill's overrides of its weapon's swing trails. Each option's value is answered whether
    // its switch is on or off; whoever applies it asks the switch first.
    //
    // Stored fields: m_IsActive (true), m_Length (off, 2), m_Quads (off, 32), m_Material (off, none).
    class SkillTrail
    {
    public:
        bool IsActive() const { return m_IsActive; }
        bool HasLength() const { return m_Length.IsEnabled(); }
        float Length() const { return m_Length.Value(); }
        bool HasQuads() const { return m_Quads.IsEnabled(); }
        int32_t Quads() const { return m_Quads.Value(); }
        bool HasMaterial() const { return m_Material.IsEnabled(); }
        const std::shared_ptr<Common::Material>& Material() const { return m_Material.Value(); }

        void SetIsActive(bool isActive) { m_IsActive = isActive; }
        void SetLength(OptionalValue<float> length) { m_Length = length; }
        void SetQuads(OptionalValue<int32_t> quads) { m_Quads = quads; }
        void SetMaterial(OptionalValue<std::shared_ptr<Common::Material>> material) { m_Material = std::move(material); }

        void Serialize(Engine::Archive& ar);

    private:
        bool m_IsActive = true;
        OptionalValue<float> m_Length{false, 2.0f};
        OptionalValue<int32_t> m_Quads{false, 32};
        OptionalValue<std::shared_ptr<Common::Material>> m_Material{false, nullptr};
    };
}
