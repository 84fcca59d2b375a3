/*
 * Paints the melee editor icons in code and hands them out as raw image bytes. Small painter
 * functions draw shapes on a canvas, a macro ties each icon class to its painter, and a per-class
 * cache runs that painter on the first request and returns copies afterwards. Registration and the
 * name list are separate, so a new icon needs a header declaration, a macro line, a registry line
 * and a list entry. Painters layer their strokes, so the order of draws and erases shapes the
 * result.
 */
#include "Melee/Runtime/Icons/MeleeIcons.h"

#include <cmath>
#include <cstdint>

namespace Veltrane::Runtime::Melee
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
            // The static belongs to the template instance, so the icon class is the cache key and
            // `draw` counts only on the first call: two painters under one class would both yield
            // the first one's image. Initialisation of a local static is thread-safe.
            static const IconBytes image = [draw] {
                IconCanvas canvas;
                draw(canvas);
                return canvas.Bytes();
            }();
            // Returned by value, so a caller that edits its array cannot alter the cached image.
            return image;
        }

        constexpr float PI = 3.14159265f;

        // The mark of melee key `key` (A = 0 ... H = 7): a notch on a circle of `radius` about the
        // centre, one eighth of a turn apart, so that the eight keys read apart at a glance.
        void KeyNotch(IconCanvas& c, int32_t key, float radius)
        {
            // Key 0 starts at minus a quarter turn, the smallest y. With radius 26, A lands at
            // (32, 6), C at (58, 32), E at (32, 58) and G at (6, 32).
            const float angle = -PI * 0.5f + static_cast<float>(key) * PI * 0.25f;
            // At radius 26 the dot reaches 31 from the centre, so it spans 1 to 63 at the extremes
            // and stays within the 64-pixel image; a larger radius or dot would be clipped.
            c.FillCircle(32.0f + radius * std::cos(angle), 32.0f + radius * std::sin(angle), 5.0f);
        }

        // A held press: a ring filling up from below.
        template <int32_t KEY>
        void Charge(IconCanvas& c)
        {
            c.Ring(32.0f, 32.0f, 20.0f, 15.0f);
            // The block covers x 24 to 41 and y 34 to 43. Its farthest corner is about 14.2 from
            // the centre, so it fits inside the ring's inner radius of 15.
            c.FillRect(24, 34, 17, 9);
            KeyNotch(c, KEY, 26.0f);
        }

        // A quick press: a solid button.
        template <int32_t KEY>
        void Tap(IconCanvas& c)
        {
            c.FillCircle(32.0f, 32.0f, 16.0f);
            // The notch begins 21 from the centre, clear of the button's edge at 16 and also of
            // the charge ring's at 20, so key marks sit in the same place on both families.
            KeyNotch(c, KEY, 26.0f);
        }

        void Blade(IconCanvas& c, float x0, float y0, float x1, float y1, float width)
        {
            c.Line(x0, y0, x1, y1, width);
        }

        void Combo(IconCanvas& c)
        {
            c.Line(14.0f, 48.0f, 32.0f, 16.0f, 3.0f);
            c.Line(32.0f, 16.0f, 50.0f, 48.0f, 3.0f);
            // The discs come after the lines and cover their ends, making three linked nodes.
            c.FillCircle(14.0f, 48.0f, 7.0f);
            c.FillCircle(32.0f, 16.0f, 7.0f);
            c.FillCircle(50.0f, 48.0f, 7.0f);
        }

        void InputCharge(IconCanvas& c)
        {
            c.StrokeRect(10, 22, 44, 20, 3);
            // The fill is inset 4 from the frame on the left, top and bottom but 18 on the right,
            // so it reads as a partly filled bar.
            c.FillRect(14, 26, 22, 12);
            c.Line(32.0f, 4.0f, 32.0f, 18.0f, 4.0f);
        }

        void InputExecute(IconCanvas& c)
        {
            c.Ring(28.0f, 32.0f, 18.0f, 14.0f);
            // The shaft leaves the ring's centre and ends at (58, 32), where both barbs also
            // start.
            c.Line(28.0f, 32.0f, 58.0f, 32.0f, 5.0f);
            c.Line(58.0f, 32.0f, 48.0f, 22.0f, 5.0f);
            c.Line(58.0f, 32.0f, 48.0f, 42.0f, 5.0f);
        }

        // A timeline clip: a rounded bar with a symbol cut into it.
        void Clip(IconCanvas& c)
        {
            c.FillRect(6, 18, 52, 28);
            // These two strips are 2 shorter at each end than the main bar, which steps the
            // corners. The whole bar spans y 16 to 48, centred on 32 like the symbols cut into it.
            c.FillRect(8, 16, 48, 2);
            c.FillRect(8, 46, 48, 2);
        }

        void ClipCancel(IconCanvas& c)
        {
            Clip(c);
            // A 20-pixel window is cleared first so that the cross stands out; drawn straight onto
            // the solid bar it would not show.
            c.Erase(22, 22, 20, 20);
            c.Line(25.0f, 25.0f, 39.0f, 39.0f, 4.0f);
            c.Line(39.0f, 25.0f, 25.0f, 39.0f, 4.0f);
        }

        void ClipPosition(IconCanvas& c)
        {
            Clip(c);
            // Both cuts are centred on y 32 and nothing is drawn back, so the symbol is pure gap:
            // a long track with a marker across it.
            c.Erase(14, 30, 36, 4);
            c.Erase(40, 24, 4, 16);
        }

        void ClipRotation(IconCanvas& c)
        {
            Clip(c);
            c.Erase(22, 22, 20, 20);
            c.Ring(32.0f, 32.0f, 9.0f, 6.0f);
            // Must follow the ring: it removes the quarter from x 32 to 42 and y 22 to 32, leaving
            // a three-quarter arc.
            c.Erase(32, 22, 10, 10);
        }

        void Skill(IconCanvas& c)
        {
            Blade(c, 12.0f, 52.0f, 52.0f, 12.0f, 6.0f);
            Blade(c, 10.0f, 36.0f, 36.0f, 10.0f, 3.0f);
            Blade(c, 28.0f, 54.0f, 54.0f, 28.0f, 3.0f);
        }

        void SkillAnytime(IconCanvas& c)
        {
            Skill(c);
            // The main blade's ends lie about 28.3 from the centre, between the ring's radii of 27
            // and 30, so blade and ring join.
            c.Ring(32.0f, 32.0f, 30.0f, 27.0f);
        }

        // Leaves the canvas as constructed, yet still gives this icon a painter so it goes through
        // the same macro and cache as the rest.
        void SkillInOrder(IconCanvas&) {}

        void Striker(IconCanvas& c)
        {
            c.Line(10.0f, 46.0f, 46.0f, 10.0f, 3.0f);
            c.Line(18.0f, 54.0f, 54.0f, 18.0f, 3.0f);
            // Each ring is centred midway between two line ends, (10, 46) and (18, 54) here, which
            // tie the parallel lines into one capsule outline.
            c.Ring(14.0f, 50.0f, 8.0f, 4.0f);
            c.Ring(50.0f, 14.0f, 8.0f, 4.0f);
        }

        void SubSkill(IconCanvas& c)
        {
            Blade(c, 22.0f, 42.0f, 50.0f, 14.0f, 5.0f);
            // The two bars share the corner at (8, 54) and form an L beside the blade.
            c.FillRect(8, 50, 14, 4);
            c.FillRect(8, 40, 4, 14);
        }

        void Sword(IconCanvas& c)
        {
            Blade(c, 22.0f, 42.0f, 54.0f, 10.0f, 6.0f);
            // The guard's midpoint is (22, 42), exactly where blade and grip meet; moving one of
            // the three means moving the others.
            c.Line(14.0f, 34.0f, 30.0f, 50.0f, 5.0f);
            c.Line(10.0f, 54.0f, 22.0f, 42.0f, 4.0f);
        }
    }

// `Name` serves as both the class being defined and the cache key, which keeps the two in step. A
// painter with a comma in its template arguments would be split by the preprocessor.
#define VELTRANE_MELEE_ICON(Name, Painter) \
    IconBytes Name::Bytes() const { return Cached<Name>(Painter); }

    // The template number is the key's position from A = 0 to H = 7 and sets the notch angle, so
    // letter and number must stay paired.
    VELTRANE_MELEE_ICON(IconMeleeChargeA, Charge<0>)
    VELTRANE_MELEE_ICON(IconMeleeChargeB, Charge<1>)
    VELTRANE_MELEE_ICON(IconMeleeChargeC, Charge<2>)
    VELTRANE_MELEE_ICON(IconMeleeChargeD, Charge<3>)
    VELTRANE_MELEE_ICON(IconMeleeChargeE, Charge<4>)
    VELTRANE_MELEE_ICON(IconMeleeChargeF, Charge<5>)
    VELTRANE_MELEE_ICON(IconMeleeChargeG, Charge<6>)
    VELTRANE_MELEE_ICON(IconMeleeChargeH, Charge<7>)
    VELTRANE_MELEE_ICON(IconMeleeTapA, Tap<0>)
    VELTRANE_MELEE_ICON(IconMeleeTapB, Tap<1>)
    VELTRANE_MELEE_ICON(IconMeleeTapC, Tap<2>)
    VELTRANE_MELEE_ICON(IconMeleeTapD, Tap<3>)
    VELTRANE_MELEE_ICON(IconMeleeTapE, Tap<4>)
    VELTRANE_MELEE_ICON(IconMeleeTapF, Tap<5>)
    VELTRANE_MELEE_ICON(IconMeleeTapG, Tap<6>)
    VELTRANE_MELEE_ICON(IconMeleeTapH, Tap<7>)
    VELTRANE_MELEE_ICON(IconMeleeCombo, Combo)
    VELTRANE_MELEE_ICON(IconMeleeInputCharge, InputCharge)
    VELTRANE_MELEE_ICON(IconMeleeInputExecute, InputExecute)
    VELTRANE_MELEE_ICON(IconMeleeSequenceClipCancel, ClipCancel)
    VELTRANE_MELEE_ICON(IconMeleeSequenceClipPosition, ClipPosition)
    VELTRANE_MELEE_ICON(IconMeleeSequenceClipRotation, ClipRotation)
    VELTRANE_MELEE_ICON(IconMeleeSkill, Skill)
    VELTRANE_MELEE_ICON(IconMeleeSkillAnytime, SkillAnytime)
    VELTRANE_MELEE_ICON(IconMeleeSkillInOrder, SkillInOrder)
    VELTRANE_MELEE_ICON(IconMeleeStriker, Striker)
    VELTRANE_MELEE_ICON(IconMeleeSubSkill, SubSkill)
    VELTRANE_MELEE_ICON(IconMeleeSword, Sword)

#undef VELTRANE_MELEE_ICON

    void RegisterMeleeIcons()
    {
        // The strings are typed by hand beside each class, so the compiler does not catch a
        // mismatch; they must equal the entries in MeleeIconNames.
        Common::IconRegistry& icons = Common::IconRegistry::Instance();
        icons.Register<IconMeleeChargeA>("IconMeleeChargeA");
        icons.Register<IconMeleeChargeB>("IconMeleeChargeB");
        icons.Register<IconMeleeChargeC>("IconMeleeChargeC");
        icons.Register<IconMeleeChargeD>("IconMeleeChargeD");
        icons.Register<IconMeleeChargeE>("IconMeleeChargeE");
        icons.Register<IconMeleeChargeF>("IconMeleeChargeF");
        icons.Register<IconMeleeChargeG>("IconMeleeChargeG");
        icons.Register<IconMeleeChargeH>("IconMeleeChargeH");
        icons.Register<IconMeleeTapA>("IconMeleeTapA");
        icons.Register<IconMeleeTapB>("IconMeleeTapB");
        icons.Register<IconMeleeTapC>("IconMeleeTapC");
        icons.Register<IconMeleeTapD>("IconMeleeTapD");
        icons.Register<IconMeleeTapE>("IconMeleeTapE");
        icons.Register<IconMeleeTapF>("IconMeleeTapF");
        icons.Register<IconMeleeTapG>("IconMeleeTapG");
        icons.Register<IconMeleeTapH>("IconMeleeTapH");
        icons.Register<IconMeleeCombo>("IconMeleeCombo");
        icons.Register<IconMeleeInputCharge>("IconMeleeInputCharge");
        icons.Register<IconMeleeInputExecute>("IconMeleeInputExecute");
        icons.Register<IconMeleeSequenceClipCancel>("IconMeleeSequenceClipCancel");
        icons.Register<IconMeleeSequenceClipPosition>("IconMeleeSequenceClipPosition");
        icons.Register<IconMeleeSequenceClipRotation>("IconMeleeSequenceClipRotation");
        icons.Register<IconMeleeSkill>("IconMeleeSkill");
        icons.Register<IconMeleeSkillAnytime>("IconMeleeSkillAnytime");
        icons.Register<IconMeleeSkillInOrder>("IconMeleeSkillInOrder");
        icons.Register<IconMeleeStriker>("IconMeleeStriker");
        icons.Register<IconMeleeSubSkill>("IconMeleeSubSkill");
        icons.Register<IconMeleeSword>("IconMeleeSword");
    }

    const std::vector<std::string>& MeleeIconNames()
    {
        // Built on the first call and kept until exit, so the returned reference stays valid. An
        // icon left out here still compiles and registers but is absent from the list.
        static const std::vector<std::string> names = {
            "IconMeleeChargeA", "IconMeleeChargeB", "IconMeleeChargeC", "IconMeleeChargeD",
            "IconMeleeChargeE", "IconMeleeChargeF", "IconMeleeChargeG", "IconMeleeChargeH",
            "IconMeleeTapA", "IconMeleeTapB", "IconMeleeTapC", "IconMeleeTapD",
            "IconMeleeTapE", "IconMeleeTapF", "IconMeleeTapG", "IconMeleeTapH",
            "IconMeleeCombo", "IconMeleeInputCharge", "IconMeleeInputExecute",
            "IconMeleeSequenceClipCancel", "IconMeleeSequenceClipPosition", "IconMeleeSequenceClipRotation",
            "IconMeleeSkill", "IconMeleeSkillAnytime", "IconMeleeSkillInOrder",
            "IconMeleeStriker", "IconMeleeSubSkill", "IconMeleeSword"};
        return names;
    }
}
