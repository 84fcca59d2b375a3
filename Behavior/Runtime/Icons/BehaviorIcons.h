#pragma once

#include "Framework/Common/EditorIcon.h"

#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    // The behavior module's editor icons. Each takes a theme colour kind or a tint, and an optional
    // overlay; its image is a fresh 64 x 64 RGBA copy on every request. The game never draws them.
    VELTRANE_EDITOR_ICON(IconCompositeSelector)
    VELTRANE_EDITOR_ICON(IconCompositeSequence)
    VELTRANE_EDITOR_ICON(IconCompositeRandomSelector)
    VELTRANE_EDITOR_ICON(IconCompositeRandomSequence)
    VELTRANE_EDITOR_ICON(IconCompositeParallel)
    VELTRANE_EDITOR_ICON(IconDecoratorInvert)
    VELTRANE_EDITOR_ICON(IconDecoratorFail)
    VELTRANE_EDITOR_ICON(IconDecoratorSuccess)
    VELTRANE_EDITOR_ICON(IconDecoratorRepeat)
    VELTRANE_EDITOR_ICON(IconDecoratorRunning)
    VELTRANE_EDITOR_ICON(IconDecoratorWhileFail)
    VELTRANE_EDITOR_ICON(IconDecoratorWhileSuccess)
    VELTRANE_EDITOR_ICON(IconBelief)
    VELTRANE_EDITOR_ICON(IconProcessor)
    VELTRANE_EDITOR_ICON(IconActionPlanOutline)
    VELTRANE_EDITOR_ICON(IconActionPlanSolid)
    VELTRANE_EDITOR_ICON(IconBehaviorTreeOutline)
    VELTRANE_EDITOR_ICON(IconBehaviorTreeSolid)
    VELTRANE_EDITOR_ICON(IconStateMachineOutline)
    VELTRANE_EDITOR_ICON(IconStateMachineSolid)
    VELTRANE_EDITOR_ICON(IconUtilityBoardOutline)
    VELTRANE_EDITOR_ICON(IconUtilityBoardSolid)
    VELTRANE_EDITOR_ICON(IconGraphOutline)
    VELTRANE_EDITOR_ICON(IconGraphSolid)
    VELTRANE_EDITOR_ICON(IconWindowActionPlan)
    VELTRANE_EDITOR_ICON(IconWindowBehaviorTree)
    VELTRANE_EDITOR_ICON(IconWindowStateMachine)
    VELTRANE_EDITOR_ICON(IconWindowUtilityBoard)
    VELTRANE_EDITOR_ICON(IconBehaviorBlackboardOutline)
    VELTRANE_EDITOR_ICON(IconBehaviorBlackboardSolid)
    VELTRANE_EDITOR_ICON(IconBehaviorBreadcrumbsOutline)
    VELTRANE_EDITOR_ICON(IconBehaviorBreadcrumbsSolid)
    VELTRANE_EDITOR_ICON(IconBehaviorInspectorOutline)
    VELTRANE_EDITOR_ICON(IconBehaviorInspectorSolid)
    VELTRANE_EDITOR_ICON(IconGridOn)
    VELTRANE_EDITOR_ICON(IconGridOff)
    VELTRANE_EDITOR_ICON(IconNodeArrowUp)
    VELTRANE_EDITOR_ICON(IconNodeArrowDown)
    VELTRANE_EDITOR_ICON(IconNodeArrowLeft)
    VELTRANE_EDITOR_ICON(IconNodeArrowRight)
    VELTRANE_EDITOR_ICON(IconNodeConditions)
    VELTRANE_EDITOR_ICON(IconNodeInstructions)
    VELTRANE_EDITOR_ICON(IconNodePreConditions)
    VELTRANE_EDITOR_ICON(IconNodePostConditions)

    // Adds the 44 icon classes to the icon registry under their class names. Calling it again is harmless.
    void RegisterBehaviorIcons();

    // The class names of the 44 icons, in declaration order.
    const std::vector<std::string>& BehaviorIconNames();
}
