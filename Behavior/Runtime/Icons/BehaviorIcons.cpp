/*
 * Draws the behavior icons in code and offers them by name. Small shape functions paint onto a
 * canvas, the image macro combines them into the Bytes method of each icon class, and Cached keeps
 * the result so that painting happens on the first request only. All shapes share one coordinate
 * space, with x growing to the right and y growing downwards. RegisterBehaviorIcons ties each
 * class to its name and BehaviorIconNames lists the same names, so a new icon needs an entry in
 * both besides its image.
 */
#include "Behavior/Runtime/Icons/BehaviorIcons.h"

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        using Common::IconBytes;
        using Common::IconCanvas;
        using Draw = void (*)(IconCanvas&);

        // Each class paints its image once; requests get copies.
        template <class TIcon>
        IconBytes Cached(Draw draw)
        {
            // The template argument keeps the images apart: each TIcon gets a static of its own,
            // which the language initializes once even when threads race for it. The draw function
            // counts only in that first call; calling again with the same TIcon and another
            // function would return the first image.
            static const IconBytes image = [draw] {
                IconCanvas canvas;
                draw(canvas);
                return canvas.Bytes();
            }();
            return image;
        }

        // Shapes the images are made of.

        void Node(IconCanvas& c, float x, float y, bool solid)
        {
            // Both forms have the outer radius 6, so an outline icon and its solid partner cover
            // the same area and links can end at the same points.
            if (solid) c.FillCircle(x, y, 6.0f);
            else c.Ring(x, y, 6.0f, 3.5f);
        }

        // Symmetric about x = 32, with the children 16 to either side of the root. The links stop
        // at y = 46, which is already inside the lower nodes, centred at y = 48 with radius 6.
        void Tree(IconCanvas& c, bool solid)
        {
            c.Line(32.0f, 14.0f, 16.0f, 46.0f, 3.0f);
            c.Line(32.0f, 14.0f, 48.0f, 46.0f, 3.0f);
            Node(c, 32.0f, 14.0f, solid);
            Node(c, 16.0f, 48.0f, solid);
            Node(c, 48.0f, 48.0f, solid);
        }

        // Two states and a transition from left to right. With radius 9 the circles leave a gap
        // from x = 23 to x = 41; the arrow runs from 22 to 42 and so overlaps each of them by one
        // unit. Moving a circle means moving the arrow too.
        void Machine(IconCanvas& c, bool solid)
        {
            c.Line(22.0f, 32.0f, 42.0f, 32.0f, 3.0f);
            c.Line(42.0f, 32.0f, 36.0f, 26.0f, 3.0f);
            c.Line(42.0f, 32.0f, 36.0f, 38.0f, 3.0f);
            if (solid)
            {
                c.FillCircle(14.0f, 32.0f, 9.0f);
                c.FillCircle(50.0f, 32.0f, 9.0f);
            }
            else
            {
                c.Ring(14.0f, 32.0f, 9.0f, 6.0f);
                c.Ring(50.0f, 32.0f, 9.0f, 6.0f);
            }
        }

        void Board(IconCanvas& c, bool solid)
        {
            const int32_t heights[] = {18, 34, 26, 44};
            for (int32_t i = 0; i < 4; ++i)
            {
                // Bars 10 wide at a step of 13 leave gaps of 3: they start at 8, 21, 34 and 47,
                // and the last ends at 57.
                const int32_t x = 8 + i * 13;
                const int32_t h = heights[i];
                // A rectangle is placed by its top edge, so subtracting the height stands every
                // bar on the baseline y = 56. The bar of height 18 starts at y = 38, the one of
                // height 44 at y = 12.
                if (solid) c.FillRect(x, 56 - h, 10, h);
                else c.StrokeRect(x, 56 - h, 10, h, 2);
            }
        }

        void Plan(IconCanvas& c, bool solid)
        {
            for (int32_t row = 0; row < 3; ++row)
            {
                const int32_t y = 12 + row * 16;
                if (solid) c.FillRect(8, y, 10, 10);
                else c.StrokeRect(8, y, 10, 10, 2);
                // The offset of 3 centres the bar, 4 high, beside its box, 10 high. The bars get
                // shorter downwards: 32, 26, 20.
                c.FillRect(24, y + 3, 32 - row * 6, 4);
            }
        }

        // The third link closes the triangle, which is what tells this image from Tree, where the
        // lower two nodes are not joined. The links run from centre to centre.
        void Network(IconCanvas& c, bool solid)
        {
            c.Line(14.0f, 16.0f, 50.0f, 20.0f, 3.0f);
            c.Line(14.0f, 16.0f, 30.0f, 48.0f, 3.0f);
            c.Line(50.0f, 20.0f, 30.0f, 48.0f, 3.0f);
            Node(c, 14.0f, 16.0f, solid);
            Node(c, 50.0f, 20.0f, solid);
            Node(c, 30.0f, 48.0f, solid);
        }

        void Window(IconCanvas& c)
        {
            // The frame spans 4 to 60 both ways and its top 10 units are filled as a title bar.
            // The window icons put their own content below y = 14, so it does not run into the
            // bar.
            c.StrokeRect(4, 4, 56, 56, 3);
            c.FillRect(4, 4, 56, 10);
        }

        // The point (x, y) is the left end of the mark, not a corner of its box, and size is its
        // width. The short stroke drops by 0.35 of the size, and the long one rises to 0.45 of the
        // size above the start. At (18, 30) with size 20 the mark goes through (25, 37) to (38,
        // 21).
        void Check(IconCanvas& c, float x, float y, float size)
        {
            c.Line(x, y, x + size * 0.35f, y + size * 0.35f, 4.0f);
            c.Line(x + size * 0.35f, y + size * 0.35f, x + size, y - size * 0.45f, 4.0f);
        }

        // Here (x, y) is the upper left corner of a square with side size, unlike in Check. At
        // (14, 14) with size 36 the strokes reach 50 both ways.
        void Cross(IconCanvas& c, float x, float y, float size)
        {
            c.Line(x, y, x + size, y + size, 4.0f);
            c.Line(x + size, y, x, y + size, 4.0f);
        }

        // A mark for the lower right corner, painted over Selector or Sequence to make the random
        // variants. Its position is fixed and does not adapt to what lies beneath.
        void Dice(IconCanvas& c)
        {
            c.FillCircle(50.0f, 50.0f, 3.0f);
            c.FillCircle(58.0f, 58.0f, 3.0f);
            c.FillCircle(58.0f, 42.0f, 3.0f);
        }

        // The three branches end at y = 34, exactly the top of circles centred at y = 40 with
        // radius 6. Only the first circle is solid, which shows one child picked out of three.
        void Selector(IconCanvas& c)
        {
            c.Line(32.0f, 8.0f, 32.0f, 20.0f, 3.0f);
            c.Line(12.0f, 20.0f, 52.0f, 20.0f, 3.0f);
            for (float x : {12.0f, 32.0f, 52.0f}) c.Line(x, 20.0f, x, 34.0f, 3.0f);
            c.FillCircle(12.0f, 40.0f, 6.0f);
            c.Ring(32.0f, 40.0f, 6.0f, 3.5f);
            c.Ring(52.0f, 40.0f, 6.0f, 3.5f);
        }

        void Sequence(IconCanvas& c)
        {
            // Arrows of length 12 at a step of 18 leave gaps of 6: they cover 6 to 18, 24 to 36
            // and 42 to 54. Each barb goes back 5 and out 6 from the tip.
            for (float x : {6.0f, 24.0f, 42.0f})
            {
                c.Line(x, 32.0f, x + 12.0f, 32.0f, 3.0f);
                c.Line(x + 12.0f, 32.0f, x + 7.0f, 26.0f, 3.0f);
                c.Line(x + 12.0f, 32.0f, x + 7.0f, 38.0f, 3.0f);
            }
        }

        void Loop(IconCanvas& c)
        {
            c.Ring(28.0f, 30.0f, 20.0f, 16.0f);
            // The order matters: the erase cuts x 28 to 52, y 4 to 16 out of the finished ring,
            // and the arrowhead drawn next lies largely in that opening. Erasing later would take
            // most of the arrowhead away. For the same reason the repeat icons add their inner
            // mark after calling Loop.
            c.Erase(28, 4, 24, 12);
            c.Line(30.0f, 12.0f, 38.0f, 6.0f, 3.0f);
            c.Line(30.0f, 12.0f, 38.0f, 18.0f, 3.0f);
        }

        void Arrow(IconCanvas& c, float x0, float y0, float x1, float y1)
        {
            // The frame covers 14 to 50. The callers keep both ends of the shaft between 20 and
            // 44, which leaves room for the stroke.
            c.StrokeRect(14, 14, 36, 36, 3);
            c.Line(x0, y0, x1, y1, 4.0f);
            // Each barb goes back by 0.4 of the shaft and sideways by 0.3 of it, along the
            // perpendicular (-dy, dx), so one formula serves every direction. For the up arrow
            // from (32, 44) to (32, 20), dx is 0 and dy is -24, and the barbs end at (39.2, 29.6)
            // and (24.8, 29.6).
            const float dx = x1 - x0;
            const float dy = y1 - y0;
            // Two barbs turned back from the tip.
            c.Line(x1, y1, x1 - dx * 0.4f - dy * 0.3f, y1 - dy * 0.4f + dx * 0.3f, 4.0f);
            c.Line(x1, y1, x1 - dx * 0.4f + dy * 0.3f, y1 - dy * 0.4f - dx * 0.3f, 4.0f);
        }

        void Section(IconCanvas& c, int32_t stripes)
        {
            c.StrokeRect(6, 6, 52, 52, 3);
            // Each stripe sits 9 lower and is 5 shorter than the one before. Four stripes start at
            // y = 14, 23, 32 and 41 with widths 36, 31, 26 and 21. Five is the most that fits: a
            // sixth would start at y = 59, past the frame's end at 58.
            for (int32_t i = 0; i < stripes; ++i) c.FillRect(14, 14 + i * 9, 36 - i * 5, 4);
        }

        void Blackboard(IconCanvas& c, bool solid)
        {
            if (solid) c.FillRect(6, 10, 52, 36);
            else c.StrokeRect(6, 10, 52, 36, 3);
            // The legs start at y = 46, the lower edge of the board (10 + 36), and spread outwards
            // by 6 on each side.
            c.Line(20.0f, 46.0f, 14.0f, 58.0f, 3.0f);
            c.Line(44.0f, 46.0f, 50.0f, 58.0f, 3.0f);
        }

        void Breadcrumbs(IconCanvas& c, bool solid)
        {
            for (float x : {10.0f, 32.0f, 54.0f})
            {
                if (solid) c.FillCircle(x, 32.0f, 7.0f);
                else c.Ring(x, 32.0f, 7.0f, 4.5f);
            }
            // The links fill just the gaps between the dots: with radius 7 the first dot ends at
            // 17 and the second starts at 25. In the outline form they therefore do not cross the
            // open centres.
            c.Line(17.0f, 32.0f, 25.0f, 32.0f, 2.0f);
            c.Line(39.0f, 32.0f, 47.0f, 32.0f, 2.0f);
        }

        void Inspector(IconCanvas& c, bool solid)
        {
            if (solid) c.FillCircle(26.0f, 26.0f, 16.0f);
            else c.Ring(26.0f, 26.0f, 16.0f, 12.0f);
            // The handle starts about 17 units from the lens centre at (26, 26), just beyond the
            // radius of 16, so its axis stays out of the open lens in the outline form.
            c.Line(38.0f, 38.0f, 56.0f, 56.0f, 6.0f);
        }

        void Grid(IconCanvas& c)
        {
            // Four lines each way, at 8, 24, 40 and 56, enclose three by three cells. A length of
            // 50 ends at 58, flush with the far edge of the last line, which is 2 thick.
            for (int32_t i = 0; i < 4; ++i)
            {
                c.FillRect(8 + i * 16, 8, 2, 50);
                c.FillRect(8, 8 + i * 16, 50, 2);
            }
        }
    }

// Writes one icon's Bytes method. The variadic part takes a whole drawing, however many statements
// and commas it has; the macro adds the last semicolon. The lambda captures nothing, which is what
// lets it convert to the plain function pointer Cached expects, so a drawing can use the canvas c
// and the shapes above but no member of the icon class.
#define VELTRANE_BEHAVIOR_ICON_IMAGE(Name, ...)                          \
    IconBytes Name::Bytes() const                                        \
    {                                                                    \
        return Cached<Name>([](IconCanvas& c) { __VA_ARGS__; });         \
    }

    // Statements paint in the order written, so a mark such as Dice or the stroke of IconGridOff
    // goes on top of its base. Outline and solid partners call the same shape and differ only in
    // the flag. IconDecoratorRunning builds a triangle pointing right from 40 rows one unit high:
    // widths grow from 1 to 20, then shrink from 20 to 1. The two condition icons differ in the
    // block at the lower edge, at the left for IconNodePreConditions and at the right for
    // IconNodePostConditions.
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconCompositeSelector, Selector(c))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconCompositeSequence, Sequence(c))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconCompositeRandomSelector, Selector(c); Dice(c))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconCompositeRandomSequence, Sequence(c); Dice(c))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconCompositeParallel, for (int32_t x : {12, 28, 44}) c.FillRect(x, 10, 8, 44))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorInvert, c.Line(10.0f, 22.0f, 54.0f, 22.0f, 4.0f);
                                 c.Line(54.0f, 22.0f, 46.0f, 14.0f, 4.0f); c.Line(10.0f, 42.0f, 54.0f, 42.0f, 4.0f);
                                 c.Line(10.0f, 42.0f, 18.0f, 50.0f, 4.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorFail, Cross(c, 14.0f, 14.0f, 36.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorSuccess, Check(c, 10.0f, 34.0f, 44.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorRepeat, Loop(c); c.FillRect(26, 26, 5, 10))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorRunning, for (int32_t row = 0; row < 40; ++row)
                                 c.FillRect(18, 12 + row, row < 20 ? row + 1 : 40 - row, 1))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorWhileFail, Loop(c); Cross(c, 20.0f, 22.0f, 16.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconDecoratorWhileSuccess, Loop(c); Check(c, 18.0f, 30.0f, 20.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBelief, c.Ring(32.0f, 26.0f, 20.0f, 16.0f); c.FillCircle(18.0f, 52.0f, 5.0f);
                                 c.FillCircle(10.0f, 60.0f, 3.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconProcessor, c.Ring(32.0f, 32.0f, 18.0f, 10.0f); c.FillRect(29, 2, 6, 10);
                                 c.FillRect(29, 52, 6, 10); c.FillRect(2, 29, 10, 6); c.FillRect(52, 29, 10, 6))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconActionPlanOutline, Plan(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconActionPlanSolid, Plan(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorTreeOutline, Tree(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorTreeSolid, Tree(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconStateMachineOutline, Machine(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconStateMachineSolid, Machine(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconUtilityBoardOutline, Board(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconUtilityBoardSolid, Board(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconGraphOutline, Network(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconGraphSolid, Network(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconWindowActionPlan, Window(c); c.FillRect(12, 22, 8, 8); c.FillRect(24, 24, 26, 4);
                                 c.FillRect(12, 38, 8, 8); c.FillRect(24, 40, 20, 4))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconWindowBehaviorTree, Window(c); c.Line(32.0f, 24.0f, 20.0f, 48.0f, 3.0f);
                                 c.Line(32.0f, 24.0f, 44.0f, 48.0f, 3.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconWindowStateMachine, Window(c); c.Ring(20.0f, 36.0f, 7.0f, 4.0f);
                                 c.Ring(44.0f, 36.0f, 7.0f, 4.0f); c.Line(27.0f, 36.0f, 37.0f, 36.0f, 3.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconWindowUtilityBoard, Window(c); c.FillRect(14, 38, 8, 14); c.FillRect(28, 26, 8, 26);
                                 c.FillRect(42, 32, 8, 20))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorBlackboardOutline, Blackboard(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorBlackboardSolid, Blackboard(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorBreadcrumbsOutline, Breadcrumbs(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorBreadcrumbsSolid, Breadcrumbs(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorInspectorOutline, Inspector(c, false))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconBehaviorInspectorSolid, Inspector(c, true))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconGridOn, Grid(c))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconGridOff, Grid(c); c.Line(4.0f, 60.0f, 60.0f, 4.0f, 5.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodeArrowUp, Arrow(c, 32.0f, 44.0f, 32.0f, 20.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodeArrowDown, Arrow(c, 32.0f, 20.0f, 32.0f, 44.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodeArrowLeft, Arrow(c, 44.0f, 32.0f, 20.0f, 32.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodeArrowRight, Arrow(c, 20.0f, 32.0f, 44.0f, 32.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodeConditions, Section(c, 2); Check(c, 34.0f, 44.0f, 16.0f))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodeInstructions, Section(c, 4))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodePreConditions, Section(c, 2); c.FillRect(6, 50, 20, 8))
    VELTRANE_BEHAVIOR_ICON_IMAGE(IconNodePostConditions, Section(c, 2); c.FillRect(38, 50, 20, 8))

#undef VELTRANE_BEHAVIOR_ICON_IMAGE

    const std::vector<std::string>& BehaviorIconNames()
    {
        // Built at the first call and kept for the rest of the program, so the returned reference
        // stays valid. The names and their order match the registrations below, but both are
        // written by hand and nothing checks one against the other.
        static const std::vector<std::string> names{
            "IconCompositeSelector",          "IconCompositeSequence",         "IconCompositeRandomSelector",
            "IconCompositeRandomSequence",    "IconCompositeParallel",         "IconDecoratorInvert",
            "IconDecoratorFail",              "IconDecoratorSuccess",          "IconDecoratorRepeat",
            "IconDecoratorRunning",           "IconDecoratorWhileFail",        "IconDecoratorWhileSuccess",
            "IconBelief",                     "IconProcessor",                 "IconActionPlanOutline",
            "IconActionPlanSolid",            "IconBehaviorTreeOutline",       "IconBehaviorTreeSolid",
            "IconStateMachineOutline",        "IconStateMachineSolid",         "IconUtilityBoardOutline",
            "IconUtilityBoardSolid",          "IconGraphOutline",              "IconGraphSolid",
            "IconWindowActionPlan",           "IconWindowBehaviorTree",        "IconWindowStateMachine",
            "IconWindowUtilityBoard",         "IconBehaviorBlackboardOutline", "IconBehaviorBlackboardSolid",
            "IconBehaviorBreadcrumbsOutline", "IconBehaviorBreadcrumbsSolid",  "IconBehaviorInspectorOutline",
            "IconBehaviorInspectorSolid",     "IconGridOn",                    "IconGridOff",
            "IconNodeArrowUp",                "IconNodeArrowDown",             "IconNodeArrowLeft",
            "IconNodeArrowRight",             "IconNodeConditions",            "IconNodeInstructions",
            "IconNodePreConditions",          "IconNodePostConditions"};
        return names;
    }

    void RegisterBehaviorIcons()
    {
        Common::IconRegistry& icons = Common::IconRegistry::Instance();
        // The type argument chooses the class that paints, the string the name it is found under.
        // The compiler does not compare them, so a mistyped string still builds and registers the
        // icon under the wrong name.
        icons.Register<IconCompositeSelector>("IconCompositeSelector");
        icons.Register<IconCompositeSequence>("IconCompositeSequence");
        icons.Register<IconCompositeRandomSelector>("IconCompositeRandomSelector");
        icons.Register<IconCompositeRandomSequence>("IconCompositeRandomSequence");
        icons.Register<IconCompositeParallel>("IconCompositeParallel");
        icons.Register<IconDecoratorInvert>("IconDecoratorInvert");
        icons.Register<IconDecoratorFail>("IconDecoratorFail");
        icons.Register<IconDecoratorSuccess>("IconDecoratorSuccess");
        icons.Register<IconDecoratorRepeat>("IconDecoratorRepeat");
        icons.Register<IconDecoratorRunning>("IconDecoratorRunning");
        icons.Register<IconDecoratorWhileFail>("IconDecoratorWhileFail");
        icons.Register<IconDecoratorWhileSuccess>("IconDecoratorWhileSuccess");
        icons.Register<IconBelief>("IconBelief");
        icons.Register<IconProcessor>("IconProcessor");
        icons.Register<IconActionPlanOutline>("IconActionPlanOutline");
        icons.Register<IconActionPlanSolid>("IconActionPlanSolid");
        icons.Register<IconBehaviorTreeOutline>("IconBehaviorTreeOutline");
        icons.Register<IconBehaviorTreeSolid>("IconBehaviorTreeSolid");
        icons.Register<IconStateMachineOutline>("IconStateMachineOutline");
        icons.Register<IconStateMachineSolid>("IconStateMachineSolid");
        icons.Register<IconUtilityBoardOutline>("IconUtilityBoardOutline");
        icons.Register<IconUtilityBoardSolid>("IconUtilityBoardSolid");
        icons.Register<IconGraphOutline>("IconGraphOutline");
        icons.Register<IconGraphSolid>("IconGraphSolid");
        icons.Register<IconWindowActionPlan>("IconWindowActionPlan");
        icons.Register<IconWindowBehaviorTree>("IconWindowBehaviorTree");
        icons.Register<IconWindowStateMachine>("IconWindowStateMachine");
        icons.Register<IconWindowUtilityBoard>("IconWindowUtilityBoard");
        icons.Register<IconBehaviorBlackboardOutline>("IconBehaviorBlackboardOutline");
        icons.Register<IconBehaviorBlackboardSolid>("IconBehaviorBlackboardSolid");
        icons.Register<IconBehaviorBreadcrumbsOutline>("IconBehaviorBreadcrumbsOutline");
        icons.Register<IconBehaviorBreadcrumbsSolid>("IconBehaviorBreadcrumbsSolid");
        icons.Register<IconBehaviorInspectorOutline>("IconBehaviorInspectorOutline");
        icons.Register<IconBehaviorInspectorSolid>("IconBehaviorInspectorSolid");
        icons.Register<IconGridOn>("IconGridOn");
        icons.Register<IconGridOff>("IconGridOff");
        icons.Register<IconNodeArrowUp>("IconNodeArrowUp");
        icons.Register<IconNodeArrowDown>("IconNodeArrowDown");
        icons.Register<IconNodeArrowLeft>("IconNodeArrowLeft");
        icons.Register<IconNodeArrowRight>("IconNodeArrowRight");
        icons.Register<IconNodeConditions>("IconNodeConditions");
        icons.Register<IconNodeInstructions>("IconNodeInstructions");
        icons.Register<IconNodePreConditions>("IconNodePreConditions");
        icons.Register<IconNodePostConditions>("IconNodePostConditions");
    }
}
