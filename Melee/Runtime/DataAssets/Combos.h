#pragma once

#include "Melee/Runtime/Classes/Combos/ComboTree.h"

#include "Engine/Serialization/Asset.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // A combo tree shared by every weapon whose combo selector points at it.
    //
    // Stored field: m_Combos (a ComboTree, stored with its "$type"; a new empty tree by default).
    class Combos : public Engine::Asset
    {
    public:
        Combos() : m_Combos(std::make_unique<ComboTree>()) {}

        // Null only when the stored tree is null.
        const ComboTree* Get() const { return m_Combos.get(); }
        ComboTree* GetMutable() { return m_Combos.get(); }
        void Set(std::unique_ptr<ComboTree> tree) { m_Combos = std::move(tree); }

        void Serialize(Engine::Archive& ar) override;

    private:
        std::unique_ptr<ComboTree> m_Combos;
    };
}
