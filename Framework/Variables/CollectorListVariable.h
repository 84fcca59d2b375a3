#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Variables/GlobalListVariables.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

#include <memory>
#include <span>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Variables
{
    // Where a node stores a whole list of scene objects: the LocalListVariables of the object that
    // m_Variable gives (default self) or, when m_Global names one, a GlobalListVariables asset in
    // its place. Text: the object's label, or the asset's name.
    class CollectorListVariable
    {
    public:
        CollectorListVariable();
        explicit CollectorListVariable(Common::PropertyGetGameObject variable);
        explicit CollectorListVariable(std::shared_ptr<GlobalListVariables> global);

        // Empties the list and pushes the objects in order (a destroyed one as none). Nothing when
        // the object has no LocalListVariables.
        void Fill(std::span<const Engine::Ref<Engine::GameObject>> objects, const Common::Args& args) const;
        // The list it writes, or null.
        IndexList* List(const Common::Args& args) const;

        std::string String() const;
        void Serialize(Engine::Archive& ar);

    private:
        Common::PropertyGetGameObject m_Variable;
        std::shared_ptr<GlobalListVariables> m_Global;
    };
}
