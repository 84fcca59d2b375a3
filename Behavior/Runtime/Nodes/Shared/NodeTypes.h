/*
 * Names the kinds of graph node as text constants in four families: behavior tree, state machine,
 * utility board and action plan. The part before the colon keeps equal roles apart, so the task of
 * a behavior tree and the task of a utility board have different identifiers. ALL gathers the same
 * constants in one array for code that has to go through them.
 */
#pragma once

namespace Veltrane::Runtime::Behavior::NodeTypes
{
    // The constant type identifier of every graph node kind: the graph kind and the role, joined by a
    // colon. Each node class answers its own as TYPE_ID.
    inline constexpr const char* BEHAVIOR_TREE_ENTRY = "behavior-tree:entry";
    inline constexpr const char* BEHAVIOR_TREE_COMPOSITE = "behavior-tree:composite";
    inline constexpr const char* BEHAVIOR_TREE_DECORATOR = "behavior-tree:decorator";
    inline constexpr const char* BEHAVIOR_TREE_TASK = "behavior-tree:task";
    inline constexpr const char* BEHAVIOR_TREE_SUBGRAPH = "behavior-tree:subgraph";
    inline constexpr const char* STATE_MACHINE_ENTER = "state-machine:enter";
    inline constexpr const char* STATE_MACHINE_EXIT = "state-machine:exit";
    inline constexpr const char* STATE_MACHINE_STATE = "state-machine:state";
    inline constexpr const char* STATE_MACHINE_SUBGRAPH = "state-machine:subgraph";
    inline constexpr const char* STATE_MACHINE_CONDITIONS = "state-machine:conditions";
    inline constexpr const char* STATE_MACHINE_ELBOW = "state-machine:elbow";
    inline constexpr const char* UTILITY_BOARD_ROOT = "utility-board:root";
    inline constexpr const char* UTILITY_BOARD_TASK = "utility-board:task";
    inline constexpr const char* UTILITY_BOARD_SUBGRAPH = "utility-board:subgraph";
    inline constexpr const char* ACTION_PLAN_ROOT = "action-plan:root";
    inline constexpr const char* ACTION_PLAN_TASK = "action-plan:task";
    inline constexpr const char* ACTION_PLAN_SUBGRAPH = "action-plan:subgraph";
    inline constexpr const char* ACTION_PLAN_PRE_CONDITIONS = "action-plan:pre-conditions";
    inline constexpr const char* ACTION_PLAN_POST_CONDITIONS = "action-plan:post-conditions";

    // Kept by hand: a constant added above is not in this array until it is listed here too. It
    // holds 19 entries, 5 + 6 + 3 + 5 by family, in the order of the declarations. The elements
    // are plain pointers, so == against a string from elsewhere compares addresses; compare the
    // text instead.
    inline constexpr const char* ALL[] = {
        BEHAVIOR_TREE_ENTRY,     BEHAVIOR_TREE_COMPOSITE,  BEHAVIOR_TREE_DECORATOR,    BEHAVIOR_TREE_TASK,
        BEHAVIOR_TREE_SUBGRAPH,  STATE_MACHINE_ENTER,      STATE_MACHINE_EXIT,         STATE_MACHINE_STATE,
        STATE_MACHINE_SUBGRAPH,  STATE_MACHINE_CONDITIONS, STATE_MACHINE_ELBOW,        UTILITY_BOARD_ROOT,
        UTILITY_BOARD_TASK,      UTILITY_BOARD_SUBGRAPH,   ACTION_PLAN_ROOT,           ACTION_PLAN_TASK,
        ACTION_PLAN_SUBGRAPH,    ACTION_PLAN_PRE_CONDITIONS, ACTION_PLAN_POST_CONDITIONS,
    };
}
