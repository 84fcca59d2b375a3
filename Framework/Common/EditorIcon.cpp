/*
 * Draws the editor's icons in code and hands them out by name. Each icon class draws a white shape
 * on an IconCanvas, four bytes to a pixel, with the shape held in the alpha byte.
 * EditorIcon::Image then multiplies that by the tint and puts the optional overlay on top.
 * IconRegistry maps class names to factories that take the tint and the overlay. Drawing can only
 * raise a pixel's alpha, so the order of shapes does not matter until something is erased, and a
 * cut has to follow the shapes it cuts.
 */
#include "Framework/Common/EditorIcon.h"

#include "Engine/Core/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Veltrane::Runtime::Common
{
    Engine::Color Theme::Get(ThemeColor kind)
    {
        // There is no default case, so compilers can warn when a new kind is not handled. The
        // throw below catches integers cast to the enum that match no kind.
        switch (kind)
        {
            case ThemeColor::TextLight: return TEXT_LIGHT;
            case ThemeColor::Yellow: return YELLOW;
            case ThemeColor::Blue: return BLUE;
            case ThemeColor::Green: return GREEN;
            case ThemeColor::Red: return RED;
            case ThemeColor::Purple: return PURPLE;
            case ThemeColor::Teal: return TEAL;
        }
        throw Engine::ArgumentOutOfRange("kind", "unknown theme colour " + std::to_string(static_cast<int32_t>(kind)));
    }

    std::string_view Theme::NameOf(const Engine::Color& color)
    {
        // White and PurpleLight are tested by hand because Get has no kind for them. The loop
        // covers the rest and returns the first match, or an empty name if there is none. It calls
        // Get for each described kind, so a kind added to the enum also needs a case there, or
        // this lookup can throw.
        if (color == WHITE) return "White";
        if (color == PURPLE_LIGHT) return "PurpleLight";
        for (const auto& [kind, name] : Engine::DescribeEnumType<ThemeColor>().Entries)
            if (color == Get(kind)) return name;
        return {};
    }

    namespace
    {
        uint8_t ToByte(float channel)
        {
            // Without the clamp a channel of 1.2 would come to 306 and wrap to 50 in a byte.
            // Rounding takes 0.5 to 128.
            float clamped = std::clamp(channel, 0.0f, 1.0f);
            return static_cast<uint8_t>(std::lround(clamped * 255.0f));
        }

        float DistanceToSegment(float px, float py, float x0, float y0, float x1, float y1)
        {
            float dx = x1 - x0;
            float dy = y1 - y0;
            float lengthSquared = dx * dx + dy * dy;
            // t is where the point projects onto the segment, held to 0..1 so that beyond an end
            // the distance is measured to that end. For (0, 0) to (10, 0) and the point (13, 4), t
            // is 1.3 held to 1, and the distance is 5. A segment of no length uses t = 0, which
            // avoids dividing by zero and measures to its single point.
            float t = lengthSquared > 0.0f ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            float cx = x0 + t * dx - px;
            float cy = y0 + t * dy - py;
            return std::sqrt(cx * cx + cy * cy);
        }
    }

    void IconCanvas::Pixel(int32_t x, int32_t y, uint8_t alpha)
    {
        // Shapes may run over the edge of the canvas; the part outside is dropped here, so the
        // drawing methods need no clipping of their own.
        if (x < 0 || y < 0 || x >= ICON_SIZE || y >= ICON_SIZE) return;
        // Rows are stored top to bottom, four bytes to a pixel: with a side of 64, pixel (3, 2)
        // starts at byte (2 * 64 + 3) * 4 = 524.
        size_t index = (static_cast<size_t>(y) * ICON_SIZE + static_cast<size_t>(x)) * 4;
        m_Bytes[index + 0] = 255;
        m_Bytes[index + 1] = 255;
        m_Bytes[index + 2] = 255;
        // Keeping the larger alpha means overlaps do not add up and a faint shape cannot dim a
        // stronger one beneath it.
        m_Bytes[index + 3] = std::max(m_Bytes[index + 3], alpha);
    }

    void IconCanvas::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t alpha)
    {
        // The right and bottom ends are exclusive, so x = 8 with width 4 fills columns 8 to 11. A
        // width or height of zero or less draws nothing.
        for (int32_t row = y; row < y + height; ++row)
            for (int32_t column = x; column < x + width; ++column) Pixel(column, row, alpha);
    }

    void IconCanvas::StrokeRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness, uint8_t alpha)
    {
        // The border lies inside the given rectangle. The corners are drawn twice, which changes
        // nothing because Pixel keeps the larger alpha.
        FillRect(x, y, width, thickness, alpha);
        FillRect(x, y + height - thickness, width, thickness, alpha);
        FillRect(x, y, thickness, height, alpha);
        FillRect(x + width - thickness, y, thickness, height, alpha);
    }

    void IconCanvas::FillCircle(float cx, float cy, float radius, uint8_t alpha)
    {
        // Ring leaves out distances equal to its inner radius, so an inner radius of 0 would miss
        // a pixel whose centre is exactly the circle's centre. A negative one lets every distance
        // pass.
        Ring(cx, cy, radius, -1.0f, alpha);
    }

    void IconCanvas::Ring(float cx, float cy, float outer, float inner, uint8_t alpha)
    {
        // Each pixel is tested at its centre, hence the 0.5, and is either in or out: edges are
        // not smoothed. The outer radius is included and the inner one is not.
        for (int32_t y = 0; y < ICON_SIZE; ++y)
            for (int32_t x = 0; x < ICON_SIZE; ++x)
            {
                float dx = static_cast<float>(x) + 0.5f - cx;
                float dy = static_cast<float>(y) + 0.5f - cy;
                float distance = std::sqrt(dx * dx + dy * dy);
                if (distance <= outer && distance > inner) Pixel(x, y, alpha);
            }
    }

    void IconCanvas::Line(float x0, float y0, float x1, float y1, float thickness, uint8_t alpha)
    {
        // Coordinates give the middle of the stroke, not its edge as in FillRect. A vertical line
        // at x = 48 with thickness 4 covers columns 46 to 49, whose centres lie within 2 of it.
        // The ends are round and reach half the thickness past the end points.
        for (int32_t y = 0; y < ICON_SIZE; ++y)
            for (int32_t x = 0; x < ICON_SIZE; ++x)
                if (DistanceToSegment(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0, x1, y1) <=
                    thickness * 0.5f)
                    Pixel(x, y, alpha);
    }

    void IconCanvas::Erase(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        // Clips to the canvas up front because it writes the bytes directly instead of going
        // through Pixel, which can raise alpha but not lower it. Shapes drawn afterwards may fill
        // the area again.
        for (int32_t row = std::max(y, 0); row < std::min(y + height, ICON_SIZE); ++row)
            for (int32_t column = std::max(x, 0); column < std::min(x + width, ICON_SIZE); ++column)
            {
                size_t index = (static_cast<size_t>(row) * ICON_SIZE + static_cast<size_t>(column)) * 4;
                std::fill_n(m_Bytes.begin() + static_cast<std::ptrdiff_t>(index), 4, uint8_t{0});
            }
    }

    IconBytes OverlayBytes(IconOverlay overlay)
    {
        // Drawn within the lower-right quarter, centred on (48, 48).
        IconCanvas canvas;
        // None yields the image of an untouched canvas. Image returns before asking for it, so
        // that case serves direct callers only.
        switch (overlay)
        {
            case IconOverlay::None: break;
            case IconOverlay::Dot: canvas.FillCircle(48.0f, 48.0f, 9.0f); break;
            case IconOverlay::Cross:
                canvas.Line(38.0f, 38.0f, 58.0f, 58.0f, 5.0f);
                canvas.Line(58.0f, 38.0f, 38.0f, 58.0f, 5.0f);
                break;
            case IconOverlay::Plus:
                canvas.FillRect(46, 36, 5, 24);
                canvas.FillRect(36, 46, 24, 5);
                break;
            case IconOverlay::Minus: canvas.FillRect(36, 46, 24, 5); break;
            case IconOverlay::Hourglass:
                canvas.FillRect(38, 36, 20, 3);
                canvas.FillRect(38, 57, 20, 3);
                canvas.Line(40.0f, 39.0f, 56.0f, 57.0f, 3.0f);
                canvas.Line(56.0f, 39.0f, 40.0f, 57.0f, 3.0f);
                break;
            case IconOverlay::ArrowUp:
                // The four arrows are one figure turned: a shaft and two strokes that meet one
                // pixel beyond its end. Here the shaft stops at y = 38 and the head's tip is at
                // 37.
                canvas.Line(48.0f, 58.0f, 48.0f, 38.0f, 4.0f);
                canvas.Line(48.0f, 37.0f, 40.0f, 45.0f, 4.0f);
                canvas.Line(48.0f, 37.0f, 56.0f, 45.0f, 4.0f);
                break;
            case IconOverlay::ArrowDown:
                canvas.Line(48.0f, 38.0f, 48.0f, 58.0f, 4.0f);
                canvas.Line(48.0f, 59.0f, 40.0f, 51.0f, 4.0f);
                canvas.Line(48.0f, 59.0f, 56.0f, 51.0f, 4.0f);
                break;
            case IconOverlay::ArrowLeft:
                canvas.Line(58.0f, 48.0f, 38.0f, 48.0f, 4.0f);
                canvas.Line(37.0f, 48.0f, 45.0f, 40.0f, 4.0f);
                canvas.Line(37.0f, 48.0f, 45.0f, 56.0f, 4.0f);
                break;
            case IconOverlay::ArrowRight:
                canvas.Line(38.0f, 48.0f, 58.0f, 48.0f, 4.0f);
                canvas.Line(59.0f, 48.0f, 51.0f, 40.0f, 4.0f);
                canvas.Line(59.0f, 48.0f, 51.0f, 56.0f, 4.0f);
                break;
            default:
                throw Engine::ArgumentOutOfRange("overlay",
                                                 "unknown icon overlay " + std::to_string(static_cast<int32_t>(overlay)));
        }
        return canvas.Bytes();
    }

    IconBytes EditorIcon::Image() const
    {
        // Bytes comes from the derived class, so its size is checked before the overlay loop below
        // indexes up to ICON_BYTES.
        IconBytes image = Bytes();
        if (image.size() != ICON_BYTES)
            throw Engine::InvalidOperation("an editor icon image must have " + std::to_string(ICON_BYTES) +
                                           " bytes, got " + std::to_string(image.size()));
        const float tint[4] = {m_Tint.r, m_Tint.g, m_Tint.b, m_Tint.a};
        // i % 4 pairs each byte with its channel in the order r, g, b, a. An alpha of 170 under a
        // tint alpha of 0.5 becomes 85. The shapes are drawn in white, so a fully covered pixel
        // takes exactly the tint's colour.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = ToByte(static_cast<float>(image[i]) / 255.0f * tint[i % 4]);

        if (m_Overlay == IconOverlay::None) return image;
        // The overlay sits on a cleared patch in the light text colour, so it reads on any tint.
        IconBytes overlay = OverlayBytes(m_Overlay);
        // Only the colour channels of TEXT_LIGHT are used; alpha comes from the overlay image.
        const uint8_t light[3] = {ToByte(Theme::TEXT_LIGHT.r), ToByte(Theme::TEXT_LIGHT.g), ToByte(Theme::TEXT_LIGHT.b)};
        for (size_t pixel = 0; pixel < ICON_BYTES; pixel += 4)
        {
            uint8_t alpha = overlay[pixel + 3];
            // Pixels the overlay does not cover keep the tinted icon. Covered ones are replaced,
            // not blended, and this happens after tinting, so a translucent tint does not fade the
            // overlay.
            if (alpha == 0) continue;
            image[pixel + 0] = light[0];
            image[pixel + 1] = light[1];
            image[pixel + 2] = light[2];
            image[pixel + 3] = alpha;
        }
        return image;
    }

    IconRegistry& IconRegistry::Instance()
    {
        static IconRegistry registry;
        return registry;
    }

    void IconRegistry::Add(std::string name, Factory factory)
    {
        // An empty name stands for "no icon" in IconRef, so it may not name a class.
        if (name.empty()) throw Engine::ArgumentError("an icon class needs a name");
        // The first factory for a name stays and later ones are ignored, which is what lets
        // RegisterCommon run twice.
        m_Factories.emplace(std::move(name), std::move(factory));
    }

    bool IconRegistry::Contains(std::string_view name) const
    {
        return m_Factories.find(name) != m_Factories.end();
    }

    std::unique_ptr<EditorIcon> IconRegistry::Create(std::string_view name, const Engine::Color& tint,
                                                     IconOverlay overlay) const
    {
        // An unknown name is an ordinary result and gives null, not an exception. The caller owns
        // the icon returned.
        auto found = m_Factories.find(name);
        return found == m_Factories.end() ? nullptr : found->second(tint, overlay);
    }

    std::vector<std::string> IconRegistry::Names() const
    {
        std::vector<std::string> names;
        names.reserve(m_Factories.size());
        for (const auto& [name, factory] : m_Factories) names.push_back(name);
        return names;
    }

    // The framework's generic images.

    IconBytes IconEmpty::Bytes() const
    {
        IconCanvas canvas;
        // i takes 8, 16 and so on up to 48, giving six dashes on each side, 4 pixels long with
        // gaps of 4. All four sides are drawn in the same pass.
        for (int32_t i = 8; i < 56; i += 8)
        {
            canvas.FillRect(i, 6, 4, 3);
            canvas.FillRect(i, 55, 4, 3);
            canvas.FillRect(6, i, 3, 4);
            canvas.FillRect(55, i, 3, 4);
        }
        return canvas.Bytes();
    }

    IconBytes IconNameVariable::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillRect(8, 18, 34, 28);
        canvas.Line(42.0f, 18.0f, 56.0f, 32.0f, 3.0f);
        canvas.Line(42.0f, 46.0f, 56.0f, 32.0f, 3.0f);
        canvas.Line(42.0f, 18.0f, 42.0f, 46.0f, 2.0f);
        // The hole goes in last, since the body drawn first would otherwise fill it. It clears
        // columns 14 to 21 and rows 28 to 35.
        canvas.Erase(14, 28, 8, 8);
        return canvas.Bytes();
    }

    IconBytes IconListVariable::Bytes() const
    {
        IconCanvas canvas;
        // Rows start at y = 10, 22, 34 and 46: 8 pixels of bar and 4 of gap, each with a small
        // square before it.
        for (int32_t row = 0; row < 4; ++row)
        {
            canvas.FillRect(8, 10 + row * 12, 8, 8);
            canvas.FillRect(20, 10 + row * 12, 36, 8);
        }
        return canvas.Bytes();
    }

    namespace
    {
        // Draws the shield shrunk by inset on its sides and top, so that the outline icon can
        // subtract a smaller copy from the full one. The rectangle uses the inset cut to a whole
        // number, while the circle and the lower stroke use it as given. The stroke's round end
        // forms the tip.
        void Shield(IconCanvas& canvas, float inset)
        {
            // Square top, round bottom.
            canvas.FillRect(12 + static_cast<int32_t>(inset), 8 + static_cast<int32_t>(inset),
                            40 - 2 * static_cast<int32_t>(inset), 22);
            canvas.FillCircle(32.0f, 30.0f + inset * 0.25f, 20.0f - inset);
            canvas.Line(32.0f, 56.0f - inset, 32.0f, 40.0f, 14.0f - inset);
        }
    }

    IconBytes IconShieldSolid::Bytes() const
    {
        IconCanvas canvas;
        Shield(canvas, 0.0f);
        return canvas.Bytes();
    }

    IconBytes IconShieldOutline::Bytes() const
    {
        // The outline is the full shield minus a copy inset by 5, which leaves a border 5 pixels
        // wide at the straight sides: columns 12 to 16 on the left. The copy needs its own canvas
        // because Erase can only clear rectangles, so its covered pixels serve as a mask.
        IconCanvas solid;
        Shield(solid, 0.0f);
        IconCanvas inner;
        Shield(inner, 5.0f);
        IconBytes outline = solid.Bytes();
        IconBytes hole = inner.Bytes();
        for (size_t i = 0; i < ICON_BYTES; i += 4)
            if (hole[i + 3] != 0) std::fill_n(outline.begin() + static_cast<std::ptrdiff_t>(i), 4, uint8_t{0});
        return outline;
    }

    IconBytes IconBullsEye::Bytes() const
    {
        IconCanvas canvas;
        // Two rings 5 pixels wide and a disc of radius 7 share one centre, with clear bands from 7
        // to 13 and from 18 to 23 between them.
        canvas.Ring(32.0f, 32.0f, 28.0f, 23.0f);
        canvas.Ring(32.0f, 32.0f, 18.0f, 13.0f);
        canvas.FillCircle(32.0f, 32.0f, 7.0f);
        return canvas.Bytes();
    }

    IconBytes IconTarget::Bytes() const
    {
        IconCanvas canvas;
        canvas.Ring(32.0f, 32.0f, 22.0f, 18.0f);
        // Each arm is 20 pixels long and crosses the ring, whose band lies 18 to 22 from the
        // centre. The arms stop short of the middle, leaving rows and columns 24 to 39 between
        // them.
        canvas.FillRect(30, 4, 4, 20);
        canvas.FillRect(30, 40, 4, 20);
        canvas.FillRect(4, 30, 20, 4);
        canvas.FillRect(40, 30, 20, 4);
        return canvas.Bytes();
    }

    IconBytes IconSelf::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillCircle(32.0f, 18.0f, 10.0f);
        // The shoulders are the top of a circle that runs past the canvas, down to y = 78. Pixel
        // drops what falls outside, and the erase after it gives a flat base at y = 58.
        canvas.FillCircle(32.0f, 56.0f, 22.0f);
        canvas.Erase(0, 58, 64, 6);
        return canvas.Bytes();
    }

    IconBytes IconPlayer::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillCircle(32.0f, 16.0f, 9.0f);
        canvas.FillCircle(32.0f, 54.0f, 20.0f);
        canvas.Erase(0, 56, 64, 8);
        // Cuts a slot in the body from row 36 down. The body's circle starts at y = 34, so a thin
        // bridge stays above the slot and joins the two halves.
        canvas.Erase(29, 36, 6, 20);
        return canvas.Bytes();
    }

    IconBytes IconCharacter::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillCircle(32.0f, 12.0f, 7.0f);
        canvas.FillRect(26, 22, 12, 20);
        // The limbs start on the torso's edge, and their round ends overlap it, so no gap shows at
        // the joints.
        canvas.Line(26.0f, 24.0f, 14.0f, 38.0f, 5.0f);
        canvas.Line(38.0f, 24.0f, 50.0f, 38.0f, 5.0f);
        canvas.Line(29.0f, 42.0f, 24.0f, 60.0f, 6.0f);
        canvas.Line(35.0f, 42.0f, 40.0f, 60.0f, 6.0f);
        return canvas.Bytes();
    }

    IconBytes IconTimer::Bytes() const
    {
        IconCanvas canvas;
        canvas.Ring(32.0f, 36.0f, 24.0f, 19.0f);
        canvas.FillRect(26, 4, 12, 5);
        canvas.FillRect(30, 8, 4, 6);
        // Both hands start at (32, 36), the ring's centre, so moving the dial means moving the
        // hands with it.
        canvas.Line(32.0f, 36.0f, 32.0f, 22.0f, 4.0f);
        canvas.Line(32.0f, 36.0f, 42.0f, 42.0f, 4.0f);
        return canvas.Bytes();
    }

    IconBytes IconReaction::Bytes() const
    {
        IconCanvas canvas;
        canvas.Line(10.0f, 8.0f, 34.0f, 30.0f, 6.0f);
        canvas.Line(34.0f, 30.0f, 22.0f, 36.0f, 6.0f);
        canvas.Line(22.0f, 36.0f, 54.0f, 58.0f, 6.0f);
        canvas.FillCircle(50.0f, 14.0f, 6.0f);
        return canvas.Bytes();
    }

    IconBytes IconNumber::Bytes() const
    {
        IconCanvas canvas;
        canvas.Line(24.0f, 8.0f, 18.0f, 56.0f, 5.0f);
        canvas.Line(44.0f, 8.0f, 38.0f, 56.0f, 5.0f);
        canvas.FillRect(8, 20, 48, 5);
        canvas.FillRect(8, 40, 48, 5);
        return canvas.Bytes();
    }

    IconBytes IconToggleOn::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillCircle(20.0f, 32.0f, 14.0f);
        canvas.FillCircle(44.0f, 32.0f, 14.0f);
        canvas.FillRect(20, 18, 24, 28);
        IconBytes bytes = canvas.Bytes();
        // The knob is cut out as a mask, as in IconShieldOutline, because it is round. Its radius
        // of 9 inside the pill's 14 leaves a rim of 5 pixels at the right end.
        IconCanvas knob;
        knob.FillCircle(44.0f, 32.0f, 9.0f);
        IconBytes hole = knob.Bytes();
        for (size_t i = 0; i < ICON_BYTES; i += 4)
            if (hole[i + 3] != 0) std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(i), 4, uint8_t{0});
        return bytes;
    }

    IconBytes IconString::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillRect(10, 10, 44, 6);
        canvas.FillRect(29, 10, 6, 44);
        canvas.FillRect(20, 50, 24, 4);
        return canvas.Bytes();
    }

    IconBytes IconColor::Bytes() const
    {
        IconCanvas canvas;
        // An icon has a single tint, so the three discs differ in alpha only. Where they overlap
        // the larger alpha shows, so drawing them in another order would give the same image.
        canvas.FillCircle(32.0f, 22.0f, 13.0f, 255);
        canvas.FillCircle(22.0f, 40.0f, 13.0f, 170);
        canvas.FillCircle(42.0f, 40.0f, 13.0f, 100);
        return canvas.Bytes();
    }

    IconBytes IconVector3::Bytes() const
    {
        IconCanvas canvas;
        // The three axes start from one origin at (14, 50); the slanted one ends in a dot.
        canvas.Line(14.0f, 50.0f, 14.0f, 10.0f, 4.0f);
        canvas.Line(14.0f, 50.0f, 56.0f, 50.0f, 4.0f);
        canvas.Line(14.0f, 50.0f, 40.0f, 26.0f, 4.0f);
        canvas.FillCircle(40.0f, 26.0f, 5.0f);
        return canvas.Bytes();
    }

    IconBytes IconArrowRight::Bytes() const
    {
        IconCanvas canvas;
        canvas.Line(8.0f, 32.0f, 52.0f, 32.0f, 6.0f);
        canvas.Line(56.0f, 32.0f, 38.0f, 14.0f, 6.0f);
        canvas.Line(56.0f, 32.0f, 38.0f, 50.0f, 6.0f);
        return canvas.Bytes();
    }

    IconBytes IconRotation::Bytes() const
    {
        IconCanvas canvas;
        canvas.Ring(32.0f, 32.0f, 24.0f, 19.0f);
        // Opens the upper right of the ring, columns 32 to 63 and rows 0 to 29. The arrowhead is
        // drawn into that gap, so it has to come after the erase.
        canvas.Erase(32, 0, 32, 30);
        canvas.Line(46.0f, 20.0f, 56.0f, 30.0f, 5.0f);
        canvas.Line(56.0f, 30.0f, 60.0f, 16.0f, 5.0f);
        return canvas.Bytes();
    }

    IconBytes IconLocation::Bytes() const
    {
        IconCanvas canvas;
        // The thick ring leaves a hole of radius 8, and the two lines below run from its sides to
        // a point at (32, 58).
        canvas.Ring(32.0f, 24.0f, 18.0f, 8.0f);
        canvas.Line(18.0f, 34.0f, 32.0f, 58.0f, 6.0f);
        canvas.Line(46.0f, 34.0f, 32.0f, 58.0f, 6.0f);
        return canvas.Bytes();
    }

    IconBytes IconMarker::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillRect(14, 6, 5, 52);
        // The two strokes meet at (50, 20), so the flag is an outline against the pole.
        canvas.Line(19.0f, 10.0f, 50.0f, 20.0f, 6.0f);
        canvas.Line(19.0f, 30.0f, 50.0f, 20.0f, 6.0f);
        canvas.FillRect(8, 54, 18, 4);
        return canvas.Bytes();
    }

    IconBytes IconCubeSolid::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillRect(12, 22, 30, 30, 255);
        canvas.Line(12.0f, 22.0f, 24.0f, 10.0f, 3.0f, 200);
        canvas.FillRect(24, 10, 30, 12, 200);
        // The three faces are told apart by alpha: 255 for the front, 200 for the top and 140 for
        // the side. This strip also runs under the top face in rows 10 to 21, where the stronger
        // 200 stays, so the side shows only in rows 22 to 39.
        canvas.FillRect(42, 10, 12, 30, 140);
        return canvas.Bytes();
    }

    IconBytes IconSprite::Bytes() const
    {
        IconCanvas canvas;
        canvas.StrokeRect(8, 8, 48, 48, 4);
        canvas.FillCircle(22.0f, 22.0f, 6.0f);
        canvas.Line(12.0f, 52.0f, 30.0f, 32.0f, 5.0f);
        canvas.Line(30.0f, 32.0f, 52.0f, 52.0f, 5.0f);
        return canvas.Bytes();
    }

    IconBytes IconTexture::Bytes() const
    {
        IconCanvas canvas;
        // Fills the cells whose row and column add up to an even number: 8 of the 16, starting
        // with the top left one, over columns and rows 8 to 55.
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t column = 0; column < 4; ++column)
                if ((row + column) % 2 == 0) canvas.FillRect(8 + column * 12, 8 + row * 12, 12, 12);
        return canvas.Bytes();
    }

    IconBytes IconAudioClip::Bytes() const
    {
        IconCanvas canvas;
        // Sound waves to the right of a speaker.
        canvas.Ring(34.0f, 32.0f, 18.0f, 15.0f);
        canvas.Ring(34.0f, 32.0f, 26.0f, 23.0f);
        // Clears columns 0 to 37 so that only the right-hand arcs of the rings remain. The speaker
        // sits in the cleared area and must be drawn after this.
        canvas.Erase(0, 0, 38, 64);
        canvas.FillRect(8, 24, 10, 16);
        canvas.Line(18.0f, 24.0f, 32.0f, 10.0f, 4.0f);
        canvas.Line(18.0f, 40.0f, 32.0f, 54.0f, 4.0f);
        canvas.FillRect(30, 10, 4, 44);
        return canvas.Bytes();
    }

    IconBytes IconAnimationClip::Bytes() const
    {
        IconCanvas canvas;
        canvas.StrokeRect(6, 12, 52, 40, 4);
        // The squares start at x = 12, 24, 36 and 48, and they touch the inner edge of the frame
        // at the top and bottom.
        for (int32_t i = 0; i < 4; ++i)
        {
            canvas.FillRect(12 + i * 12, 16, 6, 6);
            canvas.FillRect(12 + i * 12, 42, 6, 6);
        }
        canvas.Line(26.0f, 26.0f, 26.0f, 38.0f, 3.0f);
        canvas.Line(26.0f, 26.0f, 38.0f, 32.0f, 3.0f);
        canvas.Line(26.0f, 38.0f, 38.0f, 32.0f, 3.0f);
        return canvas.Bytes();
    }

    IconBytes IconMaterial::Bytes() const
    {
        IconCanvas canvas;
        canvas.FillCircle(32.0f, 32.0f, 26.0f, 160);
        // The bright spot shows because its alpha of 255 beats the ball's 160.
        canvas.FillCircle(24.0f, 24.0f, 10.0f, 255);
        return canvas.Bytes();
    }

    IconBytes IconTrigger::Bytes() const
    {
        IconCanvas canvas;
        canvas.Line(36.0f, 4.0f, 18.0f, 34.0f, 7.0f);
        canvas.Line(18.0f, 34.0f, 44.0f, 30.0f, 7.0f);
        canvas.Line(44.0f, 30.0f, 26.0f, 60.0f, 7.0f);
        return canvas.Bytes();
    }

    IconBytes IconInstructions::Bytes() const
    {
        IconCanvas canvas;
        // Rows are 16 pixels apart. In each one the two strokes meet at (18, 16 + 16 * row), level
        // with the middle of the bar beside them, which fills rows 13 to 18 in the first.
        for (int32_t row = 0; row < 3; ++row)
        {
            canvas.Line(8.0f, 10.0f + 16.0f * row, 18.0f, 16.0f + 16.0f * row, 3.0f);
            canvas.Line(8.0f, 22.0f + 16.0f * row, 18.0f, 16.0f + 16.0f * row, 3.0f);
            canvas.FillRect(24, 13 + row * 16, 32, 6);
        }
        return canvas.Bytes();
    }

    IconBytes IconConditions::Bytes() const
    {
        IconCanvas canvas;
        // Three strokes meet at (32, 32), two coming from the upper corners and one going down;
        // the dots mark the upper ends.
        canvas.Line(8.0f, 12.0f, 32.0f, 32.0f, 5.0f);
        canvas.Line(56.0f, 12.0f, 32.0f, 32.0f, 5.0f);
        canvas.Line(32.0f, 32.0f, 32.0f, 58.0f, 5.0f);
        canvas.FillCircle(8.0f, 12.0f, 5.0f);
        canvas.FillCircle(56.0f, 12.0f, 5.0f);
        return canvas.Bytes();
    }

    IconBytes IconActions::Bytes() const
    {
        IconCanvas canvas;
        canvas.Line(16.0f, 10.0f, 16.0f, 54.0f, 5.0f);
        canvas.Line(16.0f, 10.0f, 52.0f, 32.0f, 5.0f);
        canvas.Line(16.0f, 54.0f, 52.0f, 32.0f, 5.0f);
        // The disc stands clear of the three strokes, inside the triangle they outline.
        canvas.FillCircle(28.0f, 32.0f, 6.0f);
        return canvas.Bytes();
    }
}
