/*
 * Declares a node that owns one replaceable decorator and consults it at each update, before and
 * after its child.
 */
#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/TDecorator.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // Changes how its one child's answer reaches its parent. Stored field after the node's: m_Decorator.
    class NodeBehaviorTreeDecorator : public TNodeBehaviorTree
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::BEHAVIOR_TREE_DECORATOR;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        void Cancel(Processor& processor, Graph& graph) override;

        // A borrowed pointer: it dangles once SetDecorator, CopyFrom or loading replaces the
        // decorator.
        const TDecorator* Decorator() const noexcept { return m_Decorator.get(); }
        // Takes ownership and destroys the previous decorator. Null is accepted, and Update then
        // answers Failure.
        void SetDecorator(std::unique_ptr<TDecorator> decorator) { m_Decorator = std::move(decorator); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeBehaviorTreeDecorator();
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;
        Behavior::Ports::OutputList CreateOutputs() const override;

    private:
        // Starts as a DecoratorInvert, and is held by base pointer so that its class can change at
        // run time.
        std::unique_ptr<TDecorator> m_Decorator;
    };
}
