/*
 * Draws editor icons into byte buffers and checks their size, colour, overlay and distinctness. An
 * icon class supplies its plain image through Bytes; Image takes that, applies the tint and puts
 * the overlay on top, answering a new buffer each time. Small test classes replace Bytes to give
 * an image whose result can be worked out by hand, or one of the wrong size. The last test goes
 * through the icon registry, which has to be filled by RegisterCommon before names are read.
 */
#include "Framework/Common/Catalogue.h"
#include "Framework/Common/EditorIcon.h"

#include "Engine/Core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Veltrane::Runtime::Common::Testing
{
    namespace
    {
        // An opaque white pixel at (0, 0), nothing else.
        class IconCorner : public EditorIcon
        {
        public:
            using EditorIcon::EditorIcon;
            // White at full strength makes the tinted pixel equal to the tint itself, so the
            // expected bytes follow directly from the colour.
            IconBytes Bytes() const override
            {
                IconCanvas canvas;
                canvas.Pixel(0, 0);
                return canvas.Bytes();
            }
        };

        class IconWrongSize : public EditorIcon
        {
        public:
            using EditorIcon::EditorIcon;
            // Too short on purpose: Bytes itself does not complain, and Image has to refuse the
            // length.
            IconBytes Bytes() const override { return IconBytes(100, 0); }
        };

        bool IsBlank(const IconBytes& bytes)
        {
            // Alpha bytes count too, so a black but opaque pixel is not blank. An empty buffer
            // would pass as blank, which is why sizes are checked separately.
            return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
        }
    }

    TEST(EditorIcon, EveryRequestAnswersANewImageOf16384Bytes)
    {
        IconShieldSolid icon(ThemeColor::Red);
        IconBytes first = icon.Image();
        IconBytes second = icon.Image();
        // At four bytes a pixel, 16384 bytes hold 4096 pixels.
        ASSERT_EQ(first.size(), 16384u);
        ASSERT_EQ(second.size(), 16384u);
        EXPECT_NE(first.data(), second.data());
        EXPECT_EQ(first, second) << "the same icon draws the same image";
        // Overwrites the first answer; if the icon kept and shared that buffer, the next image
        // would show the sevens.
        std::fill(first.begin(), first.end(), uint8_t{7});
        EXPECT_EQ(icon.Image(), second) << "changing an answered image changes nothing of the icon";
        EXPECT_EQ(icon.Bytes().size(), ICON_BYTES);
    }

    TEST(EditorIcon, ImageIsTheClassImageTintedWithTheOverlayDrawnOverIt)
    {
        struct Case
        {
            const char* Name;
            ThemeColor Color;
            Engine::Color Tint;
        };
        const Case cases[] = {
            {"light text", ThemeColor::TextLight, Theme::TEXT_LIGHT}, {"yellow", ThemeColor::Yellow, Theme::YELLOW},
            {"blue", ThemeColor::Blue, Theme::BLUE},                  {"green", ThemeColor::Green, Theme::GREEN},
            {"red", ThemeColor::Red, Theme::RED},                     {"purple", ThemeColor::Purple, Theme::PURPLE},
            {"teal", ThemeColor::Teal, Theme::TEAL},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            IconCorner icon(c.Color);
            EXPECT_EQ(icon.Tint(), c.Tint);
            IconBytes image = icon.Image();
            // Channels run from 0 to 1 and are rounded to the nearest byte, so 0.5 gives 127.5 and
            // then 128, where a plain cast would give 127.
            EXPECT_EQ(image[0], static_cast<uint8_t>(std::lround(c.Tint.r * 255.0f)));
            EXPECT_EQ(image[1], static_cast<uint8_t>(std::lround(c.Tint.g * 255.0f)));
            EXPECT_EQ(image[2], static_cast<uint8_t>(std::lround(c.Tint.b * 255.0f)));
            EXPECT_EQ(image[3], 255);
            // The remaining 16380 bytes stay zero: tinting must not colour transparent pixels, and
            // without an overlay nothing else is drawn.
            EXPECT_TRUE(std::all_of(image.begin() + 4, image.end(), [](uint8_t b) { return b == 0; }));
        }

        // A set keeps equal images once, so ten overlays leave ten entries only if no two results
        // are the same.
        std::set<IconBytes> overlays;
        for (IconOverlay overlay : {IconOverlay::None, IconOverlay::Dot, IconOverlay::Cross, IconOverlay::Plus,
                                    IconOverlay::Minus, IconOverlay::Hourglass, IconOverlay::ArrowUp, IconOverlay::ArrowDown,
                                    IconOverlay::ArrowLeft, IconOverlay::ArrowRight})
        {
            IconCorner icon(ThemeColor::Blue, overlay);
            EXPECT_EQ(icon.Overlay(), overlay);
            overlays.insert(icon.Image());
            EXPECT_EQ(IsBlank(OverlayBytes(overlay)), overlay == IconOverlay::None);
        }
        EXPECT_EQ(overlays.size(), 10u) << "every overlay draws differently";

        // The value 42 names no colour or overlay. The colour is refused by the constructor alone,
        // while the other two expressions also ask for the image.
        EXPECT_THROW(IconCorner(static_cast<ThemeColor>(42)), Engine::ArgumentOutOfRange);
        EXPECT_THROW(IconCorner(ThemeColor::Blue, static_cast<IconOverlay>(42)).Image(), Engine::ArgumentOutOfRange);
        EXPECT_THROW(IconWrongSize(ThemeColor::Blue).Image(), Engine::InvalidOperation);
    }

    TEST(EditorIcon, FrameworkIconsAreRegisteredByNameAndAllDiffer)
    {
        RegisterCommon();
        const IconRegistry& registry = IconRegistry::Instance();
        std::set<IconBytes> images;
        size_t count = 0;
        for (const std::string& name : registry.Names())
        {
            // True only for names that begin with "Icon"; others in the registry are left out of
            // both the set and the count.
            if (name.rfind("Icon", 0) != 0) continue;
            SCOPED_TRACE(name);
            std::unique_ptr<EditorIcon> icon = registry.Create(name, Theme::GREEN, IconOverlay::None);
            ASSERT_NE(icon, nullptr);
            // The plain class image is compared, before tint and overlay, so icons must differ in
            // what they draw.
            IconBytes bytes = icon->Bytes();
            ASSERT_EQ(bytes.size(), ICON_BYTES);
            EXPECT_FALSE(IsBlank(bytes));
            images.insert(bytes);
            ++count;
        }
        EXPECT_GE(count, 20u);
        // Two icons with equal bytes would collapse into one set entry and make this smaller than
        // the count.
        EXPECT_EQ(images.size(), count);
        for (const char* named : {"IconEmpty", "IconNameVariable", "IconListVariable", "IconShieldSolid",
                                  "IconShieldOutline", "IconBullsEye", "IconTarget", "IconSelf", "IconTimer", "IconReaction"})
            EXPECT_TRUE(registry.Contains(named)) << named;
        // An unknown name answers null and does not throw, so callers have to test the result.
        EXPECT_EQ(registry.Create("NoSuchIcon", Theme::RED), nullptr);
    }
}
