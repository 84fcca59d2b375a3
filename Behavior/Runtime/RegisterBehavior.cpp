/*
 * Fills the type registry and the catalogue with the behavior module's types, so that names stored
 * in files can be turned back into objects. RegisterBehavior is the single entry point: it runs
 * the framework's registrations, adds the module's own types group by group, and ends with the
 * parameter properties and scripting nodes. Three local templates fix the base list and factory,
 * or the catalogue layout, for graph nodes, ports, and composites or decorators. The state being
 * built lives in the shared registries, not here.
 */
#include "Behavior/Runtime/RegisterBehavior.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Assets/BehaviorTree.h"
#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Assets/StateMachine.h"
#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Classes/Beliefs/Belief.h"
#include "Behavior/Runtime/Classes/Data/Parameter.h"
#include "Behavior/Runtime/Classes/Thoughts/Thought.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Icons/BehaviorIcons.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanConditions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskSubgraph.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeParallel.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeDecorator.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeSubgraph.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/ActionPlanPorts.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/StateMachinePorts.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineConditions.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineElbow.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineExit.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineState.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineSubgraph.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardRoot.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardSubgraph.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardTask.h"
#include "Behavior/Runtime/Properties/RegisterParameterProperties.h"
#include "Behavior/Runtime/VisualScripting/RegisterBehaviorScripting.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/Variables/RegisterVariables.h"
#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Asset.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Registers a graph node type under TNode plus the bases given by the caller. For example,
        // NodeActionPlanRoot with TNodeActionPlan becomes Register<NodeActionPlanRoot, TNode,
        // TNodeActionPlan>, so callers list only what comes after TNode.
        template <class TNodeClass, class... Bases>
        void RegisterGraphNode(const std::string& name)
        {
            // The lambda replaces the registry's own way of making an object, so a node loaded by
            // name is built by NodeFactory::Create. Dropping it would bypass the node factory for
            // loaded graphs.
            Engine::TypeRegistry::Instance().Register<TNodeClass, TNode, Bases...>(
                name, {}, [] { return NodeFactory::Create<TNodeClass>(); });
        }

        // Registers a port type under its direction base first and the common TPort second. TBase
        // is TInputPort or TOutputPort in the calls below and must match the direction of the port
        // class.
        template <class TPortClass, class TBase>
        void RegisterPort(const std::string& name)
        {
            // No factory is passed here, unlike for graph nodes, so ports do not go through
            // NodeFactory.
            Engine::TypeRegistry::Instance().Register<TPortClass, TBase, TPort>(name);
        }

        // Composites and decorators: title (also their category), description, icon in the light text colour.
        template <class T, class TBase>
        void RegisterPart(const std::string& name, const std::string& title, const std::string& description,
                          const std::string& icon)
        {
            // The title fills two fields, so "Selector" becomes both the Title and the Category of
            // CompositeSelector. Designated initializers must follow the order in which the fields
            // are declared, so a new field cannot be inserted at just any position.
            Common::RegisterNode<T, TBase>(name, {.Title = title,
                                                  .Category = title,
                                                  .Description = description,
                                                  .Icon = {icon, Common::ThemeColor::TextLight}});
        }
    }

    // The header promises that a repeated call is harmless, so each step added here has to
    // tolerate running twice.
    void RegisterBehavior()
    {
        // The framework comes first because the module builds on it: its conditions, events and
        // instructions derive from VisualScripting classes, and its parameter setters from Common
        // property types.
        VisualScripting::RegisterVisualScripting();
        Common::RegisterProperties();
        Variables::RegisterVariables();
        // Entries further down refer to icons only by string, such as "IconBelief", so the
        // compiler will not notice a misspelt or renamed icon.
        RegisterBehaviorIcons();

        // This reference is used for the plain Parameter registration; the templates above fetch
        // the same instance themselves.
        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();

        // Each of the four graph kinds is registered under both Engine::Asset and Graph. The menu
        // path and default name come from constants on the class, so they are changed there and
        // not in this list.
        Common::RegisterNode<BehaviorTree, Engine::Asset, Graph>(
            "BehaviorTree", {.MenuPath = BehaviorTree::MENU_PATH, .DefaultName = BehaviorTree::DEFAULT_NAME});
        Common::RegisterNode<StateMachine, Engine::Asset, Graph>(
            "StateMachine", {.MenuPath = StateMachine::MENU_PATH, .DefaultName = StateMachine::DEFAULT_NAME});

        Common::RegisterNode<UtilityBoard, Engine::Asset, Graph>(
            "UtilityBoard", {.MenuPath = UtilityBoard::MENU_PATH, .DefaultName = UtilityBoard::DEFAULT_NAME});
        Common::RegisterNode<ActionPlan, Engine::Asset, Graph>(
            "ActionPlan", {.MenuPath = ActionPlan::MENU_PATH, .DefaultName = ActionPlan::DEFAULT_NAME});
        // Parameter goes straight to the type registry with nothing but its name, so no title,
        // icon or menu path is given for it here.
        types.Register<Parameter>("Parameter");
        // Beliefs and thoughts share one icon and are told apart by colour, blue for Belief and
        // green for Thought.
        Common::RegisterNode<Belief>("Belief", {.Title = "Belief", .Icon = {"IconBelief", Common::ThemeColor::Blue}});
        Common::RegisterNode<Thought>("Thought", {.Title = "Thought", .Icon = {"IconBelief", Common::ThemeColor::Green}});

        // Processor is the one scene component in this list, hence the Engine::Component base. Its
        // execution order is read from the class's own constant, which keeps the value in a single
        // place.
        Common::RegisterNode<Processor, Engine::Component>(
            "Processor", {.Title = "Processor",
                          .MenuPath = "Veltrane/Behavior/Processor",
                          .ExecutionOrder = Processor::EXECUTION_ORDER});

        // The string is the name that stored files use for the type, and it repeats the class name
        // by hand. Renaming a class leaves existing files readable only as long as its string
        // stays the same.
        RegisterPort<InputPortBehaviorTreeDefault, TInputPort>("InputPortBehaviorTreeDefault");
        RegisterPort<OutputPortBehaviorTreeComposite, TOutputPort>("OutputPortBehaviorTreeComposite");
        RegisterPort<OutputPortBehaviorTreeDefault, TOutputPort>("OutputPortBehaviorTreeDefault");
        // State machine ports come as Multiple and Single variants for both directions, which
        // makes four types. The class and its TInputPort or TOutputPort base have to be paired by
        // hand on each line.
        RegisterPort<InputPortStateMachineMultiple, TInputPort>("InputPortStateMachineMultiple");
        RegisterPort<OutputPortStateMachineMultiple, TOutputPort>("OutputPortStateMachineMultiple");
        RegisterPort<InputPortStateMachineSingle, TInputPort>("InputPortStateMachineSingle");
        RegisterPort<OutputPortStateMachineSingle, TOutputPort>("OutputPortStateMachineSingle");
        // Action plan ports are split by condition kind instead: one input and one output for
        // preconditions, and the same for postconditions.
        RegisterPort<InputPortActionPlanPreConditions, TInputPort>("InputPortActionPlanPreConditions");
        RegisterPort<InputPortActionPlanPostConditions, TInputPort>("InputPortActionPlanPostConditions");
        RegisterPort<OutputPortActionPlanPreConditions, TOutputPort>("OutputPortActionPlanPreConditions");
        RegisterPort<OutputPortActionPlanPostConditions, TOutputPort>("OutputPortActionPlanPostConditions");

        // A new node class needs its own line in this block, with the base of the graph kind it
        // belongs to. Without one, a stored graph that names the class has no entry to resolve to.
        RegisterGraphNode<NodeBehaviorTreeEntry, TNodeBehaviorTree>("NodeBehaviorTreeEntry");
        RegisterGraphNode<NodeBehaviorTreeComposite, TNodeBehaviorTree>("NodeBehaviorTreeComposite");
        RegisterGraphNode<NodeBehaviorTreeDecorator, TNodeBehaviorTree>("NodeBehaviorTreeDecorator");
        RegisterGraphNode<NodeBehaviorTreeTask, TNodeBehaviorTree>("NodeBehaviorTreeTask");
        RegisterGraphNode<NodeBehaviorTreeSubgraph, TNodeBehaviorTree>("NodeBehaviorTreeSubgraph");
        // State machine nodes, including the conditions and elbow nodes, take TNodeStateMachine as
        // their extra base.
        RegisterGraphNode<NodeStateMachineEnter, TNodeStateMachine>("NodeStateMachineEnter");
        RegisterGraphNode<NodeStateMachineExit, TNodeStateMachine>("NodeStateMachineExit");
        RegisterGraphNode<NodeStateMachineState, TNodeStateMachine>("NodeStateMachineState");
        RegisterGraphNode<NodeStateMachineSubgraph, TNodeStateMachine>("NodeStateMachineSubgraph");
        RegisterGraphNode<NodeStateMachineConditions, TNodeStateMachine>("NodeStateMachineConditions");
        RegisterGraphNode<NodeStateMachineElbow, TNodeStateMachine>("NodeStateMachineElbow");
        // Utility board nodes have their own base, although the port block above lists no port
        // type named for that graph kind.
        RegisterGraphNode<NodeUtilityBoardRoot, TNodeUtilityBoard>("NodeUtilityBoardRoot");
        RegisterGraphNode<NodeUtilityBoardTask, TNodeUtilityBoard>("NodeUtilityBoardTask");
        RegisterGraphNode<NodeUtilityBoardSubgraph, TNodeUtilityBoard>("NodeUtilityBoardSubgraph");
        RegisterGraphNode<NodeActionPlanRoot, TNodeActionPlan>("NodeActionPlanRoot");
        // The two task nodes name a second extra base, TNodeActionPlanTask. Here the template
        // expands to Register with TNode, TNodeActionPlan and TNodeActionPlanTask, in that order.
        RegisterGraphNode<NodeActionPlanTaskInstructions, TNodeActionPlan, TNodeActionPlanTask>("NodeActionPlanTaskInstructions");
        RegisterGraphNode<NodeActionPlanTaskSubgraph, TNodeActionPlan, TNodeActionPlanTask>("NodeActionPlanTaskSubgraph");
        // Condition nodes are not tasks, so they stop at TNodeActionPlan.
        RegisterGraphNode<NodeActionPlanPreConditions, TNodeActionPlan>("NodeActionPlanPreConditions");
        RegisterGraphNode<NodeActionPlanPostConditions, TNodeActionPlan>("NodeActionPlanPostConditions");

        // The abstract bases carry only their titles; a stored "$type" naming one is refused, since its
        // factory makes no object.
        Common::RegisterNode<TComposite>("TComposite", {.Title = "Composite"}, [] { return std::unique_ptr<TComposite>(); });
        // The lambda returns a typed empty pointer because a bare nullptr would give it the return
        // type std::nullptr_t instead of std::unique_ptr<TDecorator>.
        Common::RegisterNode<TDecorator>("TDecorator", {.Title = "Decorator"}, [] { return std::unique_ptr<TDecorator>(); });
        // The first string identifies the type in stored files, while the second is catalogue
        // text. "Selector" can therefore be reworded freely, but changing "CompositeSelector"
        // would cut off files that already name it.
        RegisterPart<CompositeSelector, TComposite>("CompositeSelector", "Selector",
                                                    "Executes the first successful node from its children",
                                                    "IconCompositeSelector");
        RegisterPart<CompositeSequence, TComposite>("CompositeSequence", "Sequence",
                                                    "Executes its child nodes in sequence as long as they are successful",
                                                    "IconCompositeSequence");
        // The random variants are separate types with their own names, not an option on Selector
        // or Sequence, so switching between them changes the stored type name.
        RegisterPart<CompositeRandomSelector, TComposite>("CompositeRandomSelector", "Random Selector",
                                                          "Executes the children as a Selector in a random order",
                                                          "IconCompositeRandomSelector");
        RegisterPart<CompositeRandomSequence, TComposite>("CompositeRandomSequence", "Random Sequence",
                                                          "Executes its children as a Sequence but in a random a order",
                                                          "IconCompositeRandomSequence");
        // These descriptions are only text for the catalogue; the way children are run is decided
        // in the composite classes, so a change of behaviour there needs a matching edit here.
        RegisterPart<CompositeParallel, TComposite>("CompositeParallel", "Parallel",
                                                    "Executes all of its children at the same time",
                                                    "IconCompositeParallel");

        // Decorators use the same helper with TDecorator as the base, so their titles serve as
        // categories too.
        RegisterPart<DecoratorInvert, TDecorator>("DecoratorInvert", "Invert",
                                                  "Returns the opposite Success/Failure result when its child node finishes",
                                                  "IconDecoratorInvert");
        RegisterPart<DecoratorFail, TDecorator>("DecoratorFail", "Fail",
                                                "Automatically returns Failure after its child node finishes",
                                                "IconDecoratorFail");
        RegisterPart<DecoratorSuccess, TDecorator>("DecoratorSuccess", "Success",
                                                   "Automatically returns Success after its child node finishes",
                                                   "IconDecoratorSuccess");
        RegisterPart<DecoratorRepeat, TDecorator>("DecoratorRepeat", "Repeat",
                                                  "Allows to execute its child node up to a certain amount of times",
                                                  "IconDecoratorRepeat");
        RegisterPart<DecoratorRunning, TDecorator>("DecoratorRunning", "Running",
                                                   "Allows to execute its child node always", "IconDecoratorRunning");
        // The two While decorators differ only in the child result they name, so their names,
        // descriptions and icons need care when one line is copied from the other.
        RegisterPart<DecoratorWhileFail, TDecorator>("DecoratorWhileFail", "While Fail",
                                                     "Allows to execute its child node while it keeps returning Failure",
                                                     "IconDecoratorWhileFail");
        RegisterPart<DecoratorWhileSuccess, TDecorator>("DecoratorWhileSuccess", "While Success",
                                                        "Allows to execute its child node while it keeps returning Success",
                                                        "IconDecoratorWhileSuccess");

        // These kinds extend framework property types, for example SetBoolParameter builds on
        // Common::PropertyTypeSetBool, so this call stays after Common::RegisterProperties.
        RegisterParameterProperties();
        // Likewise depends on the visual scripting registration made at the start of this
        // function.
        RegisterBehaviorScripting();
    }
}
