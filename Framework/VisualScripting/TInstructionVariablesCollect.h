#pragma once

#include "Framework/VisualScripting/Instruction.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Variables/CollectorListVariable.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Tasks/Task.h"

#include <string>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // Base of the instructions that gather the scene objects of one kind lying between two distances
    // from a point into a list variable. A derived class names what it collects (TitleTarget) and
    // finds it (Collect); the base resolves its fields, copies what Collect answers and fills the
    // list with the copy, so a derived class may answer the same list at every run.
    //
    // Stored fields, after the instruction's: m_Origin (a position, default self's), m_MinRadius
    // (default 0), m_MaxRadius (default 10) and m_StoreIn (a list variable, default self's local
    // list). Completes at once.
    class TInstructionVariablesCollect : public Instruction
    {
    public:
        TInstructionVariablesCollect();
        TInstructionVariablesCollect(Common::PropertyGetPosition origin, Common::PropertyGetDecimal minRadius,
                                     Common::PropertyGetDecimal maxRadius, Variables::CollectorListVariable storeIn);

        Engine::Task Run(Common::Args args) override;
        // "Collect {0} within {1} {2} units": the title target, the origin and the maximum radius.
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

    protected:
        // What the title says is collected ("Characters").
        virtual std::string TitleTarget() const = 0;
        // The objects around (x, y, z) within maxRadius and beyond minRadius. The answer is read
        // before the next call and not kept.
        virtual const std::vector<Engine::GameObject*>& Collect(float x, float y, float z, float maxRadius,
                                                                float minRadius) = 0;

    private:
        Common::PropertyGetPosition m_Origin;
        Common::PropertyGetDecimal m_MinRadius;
        Common::PropertyGetDecimal m_MaxRadius;
        Variables::CollectorListVariable m_StoreIn;
    };
}
