/*
 * Checks that the melee icons can be made by name and that the places which name them agree with
 * the registry. The fixture registers the module first, and the name-driven tests then ask the
 * icon registry for each name in the module's own list and inspect the pixel bytes. The last two
 * tests go the other way: they start from a catalogue kind or a sequence track, take its icon
 * reference and build the icon from it. An icon that is renamed or left unregistered therefore
 * shows up on both routes.
 */
#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"
#include "Melee/Runtime/Icons/MeleeIcons.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Common/EditorIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        using Common::ICON_BYTES;
        using Common::IconOverlay;
        using Common::IconRegistry;
        using Common::ThemeColor;

        class MeleeIconTest : public ::testing::Test
        {
        protected:
            // A fixture is constructed anew for every test, so registration runs repeatedly in one
            // process and has to tolerate that.
            MeleeIconTest() { RegisterMelee(); }

            // Hands the caller sole ownership of a new icon. The colour kind is resolved through
            // the theme first, because the registry takes a colour and not a kind.
            static std::unique_ptr<Common::EditorIcon> Make(const std::string& name,
                                                            ThemeColor color = ThemeColor::TextLight)
            {
                return IconRegistry::Instance().Create(name, Common::Theme::Get(color));
            }
        };

        TEST_F(MeleeIconTest, EveryIconIsRegisteredWithAFreshImageOfExactSize)
        {
            // The loops below cover only what the list holds, so the fixed count is what catches a
            // name that dropped out of it. Adding an icon means raising this number.
            ASSERT_EQ(MeleeIconNames().size(), 28u);
            for (const std::string& name : MeleeIconNames())
            {
                std::unique_ptr<Common::EditorIcon> icon = Make(name);
                ASSERT_NE(icon, nullptr) << name;
                Common::IconBytes first = icon->Bytes();
                ASSERT_EQ(first.size(), ICON_BYTES) << name;
                EXPECT_EQ(icon->Image().size(), ICON_BYTES) << name;
                // Spoiling one request's array leaves the next untouched.
                Common::IconBytes spoilt = first;
                std::fill(first.begin(), first.end(), uint8_t{7});
                // Despite its name, spoilt is the copy taken before the fill, so it is the
                // reference: a second request must still give the bytes of the first.
                EXPECT_EQ(icon->Bytes(), spoilt) << name;
            }
        }

        TEST_F(MeleeIconTest, ImagesDifferAndOnlyTheInOrderSkillIsBlank)
        {
            // The set compares whole images, so an insert is refused as soon as two names draw the
            // same bytes. All icons are made in the same default colour, which leaves the shape as
            // the difference.
            std::set<Common::IconBytes> images;
            for (const std::string& name : MeleeIconNames())
            {
                Common::IconBytes bytes = Make(name)->Bytes();
                const bool blank = std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
                // The equality works both ways: the named icon must be all zeros, and every other
                // icon must have at least one byte that is not.
                EXPECT_EQ(blank, name == "IconMeleeSkillInOrder") << name;
                EXPECT_TRUE(images.insert(bytes).second) << name << " repeats another image";
            }
        }

        TEST_F(MeleeIconTest, ThemeKindAndItsColourTintAlike)
        {
            const IconMeleeSword byKind(ThemeColor::Yellow, IconOverlay::Dot);
            const IconMeleeSword byColour(Common::Theme::YELLOW, IconOverlay::Dot);
            EXPECT_EQ(byKind.Tint(), Common::Theme::YELLOW);
            EXPECT_EQ(byKind.Overlay(), IconOverlay::Dot);
            EXPECT_EQ(byKind.Image(), byColour.Image());
            // The tint reaches the pixels: a red sword is not a blue one.
            EXPECT_NE(IconMeleeSword(ThemeColor::Red).Image(), IconMeleeSword(ThemeColor::Blue).Image());
        }

        TEST_F(MeleeIconTest, KindsAreShownWithTheirIconTintAndOverlay)
        {
            struct Case
            {
                const char* Kind;
                const char* Icon;
                ThemeColor Tint;
                IconOverlay Overlay;
            };
            // Kinds may share an icon and differ only in tint or overlay. MeleeWeapon and
            // ValueMeleeWeapon both use the sword, in yellow and blue, and GetWeaponMeleeCharacter
            // differs from GetWeaponMeleeInstance by its dot alone.
            const Case cases[] = {
                {"MeleeWeapon", "IconMeleeSword", ThemeColor::Yellow, IconOverlay::None},
                {"Skill", "IconMeleeSkill", ThemeColor::Green, IconOverlay::None},
                {"ValueSkill", "IconMeleeSkill", ThemeColor::Green, IconOverlay::None},
                {"ValueShield", "IconShieldSolid", ThemeColor::Red, IconOverlay::None},
                {"ValueMeleeWeapon", "IconMeleeSword", ThemeColor::Blue, IconOverlay::None},
                {"GetSkillInstance", "IconMeleeSkill", ThemeColor::Green, IconOverlay::None},
                {"GetWeaponMeleeInstance", "IconMeleeSword", ThemeColor::Yellow, IconOverlay::None},
                {"GetWeaponMeleeCharacter", "IconMeleeSword", ThemeColor::Yellow, IconOverlay::Dot},
                {"GetShieldMeleeCurrentWeapon", "IconShieldSolid", ThemeColor::Red, IconOverlay::None},
                {"GetBoolMeleeIsBlocking", "IconShieldSolid", ThemeColor::Green, IconOverlay::None},
                {"GetDirectionMeleeCharacterTarget", "IconBullsEye", ThemeColor::Yellow, IconOverlay::None},
                {"GetLocationMeleeSelfToTarget", "IconTarget", ThemeColor::Red, IconOverlay::None},
                {"GetLocationMeleeTargetToSelf", "IconSelf", ThemeColor::Green, IconOverlay::None},
                {"GetSkillGlobalName", "IconNameVariable", ThemeColor::Purple, IconOverlay::Dot},
                {"GetMeleeWeaponLocalList", "IconListVariable", ThemeColor::Teal, IconOverlay::None},
                {"SetSkillNone", "IconEmpty", ThemeColor::TextLight, IconOverlay::None},
            };
            for (const Case& c : cases)
            {
                const Common::CatalogueExtras* extras = Common::Catalogue::Instance().FindExtras(c.Kind);
                ASSERT_NE(extras, nullptr) << c.Kind;
                EXPECT_EQ(extras->Icon.Name, c.Icon) << c.Kind;
                EXPECT_EQ(extras->Icon.ThemeKind, c.Tint) << c.Kind;
                EXPECT_EQ(extras->Icon.Overlay, c.Overlay) << c.Kind;
                // A matching name is only text; building the icon shows that a class stands behind
                // it.
                EXPECT_NE(extras->Icon.Create(), nullptr) << c.Kind << ": its icon class is not registered";
            }
        }

        TEST_F(MeleeIconTest, SequenceClipIconsAreDrawable)
        {
            // The list holds its own copies of the references, so they outlive the temporary
            // tracks they came from.
            for (const Common::IconRef& icon : {TrackMeleeCancel().ClipIcon(), TrackMeleeRootMotionPosition().ClipIcon(),
                                                TrackMeleeRootMotionRotation().ClipIcon()})
            {
                std::unique_ptr<Common::EditorIcon> made = icon.Create();
                ASSERT_NE(made, nullptr) << icon.Name;
                EXPECT_EQ(made->Tint(), icon.Tint) << icon.Name;
                EXPECT_EQ(made->Image().size(), ICON_BYTES) << icon.Name;
            }
        }
    }
}
