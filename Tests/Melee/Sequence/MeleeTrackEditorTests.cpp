/*
 * Checks what the JSON catalogue prints for five melee tracks, and a few keys of the Combos and
 * Skill entries. The single test registers the melee classes, takes one snapshot of the catalogue
 * and compares it with a table of expected answers, one row per track. Entries are found by name
 * and read through pointers into that snapshot, so it has to stay alive until the last check.
 */
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Common/Catalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        // Scans in order and returns the first entry with this name, or null when there is none.
        // An entry without a name reads as an empty string, so it matches none of the names asked
        // for here. The result points into the given catalogue; passing a temporary would leave it
        // dangling.
        const nlohmann::json* FindClass(const nlohmann::json& catalogue, const std::string& name)
        {
            for (const nlohmann::json& entry : catalogue)
                if (entry.value("Name", "") == name) return &entry;
            return nullptr;
        }

        // What the timeline editor reads of each melee track, as designers see it in the catalogue.
        // TextLight and the unchanged selected colours are the framework's defaults.
        TEST(MeleeTrackEditorTest, TheCataloguePrintsEachTracksEditorAnswers)
        {
            struct Case
            {
                std::string Track;
                std::string Kind;
                // The middle alone has a column for its selected colour, as both ends are expected
                // to keep theirs when selected. Motion warping is the row where it differs: Purple
                // becomes PurpleLight.
                std::string Left, Middle, Right, MiddleSelected;
                bool ThinLeft, ThinMiddle, ThinRight;
                std::string ClipNormal, ClipSelected;
                // A null row expects the key to be printed with a JSON null, because the lookup
                // below throws on a missing key. Braced pairs build an object.
                nlohmann::json ClipIcon;
                bool HasInspector;
            };
            const Case cases[] = {
                {"TrackMeleePhases", "Range", "Blue", "Green", "Yellow", "Green", true, false, true, "White", "White",
                 nullptr, false},
                {"TrackMeleeCancel", "Range", "TextLight", "Red", "TextLight", "Red", false, true, false, "Red", "Red",
                 {{"Name", "IconMeleeSequenceClipCancel"}, {"Tint", "Red"}}, false},
                {"TrackMeleeRootMotionPosition", "SinglePoint", "Yellow", "TextLight", "TextLight", "TextLight", false,
                 false, false, "Yellow", "Yellow", {{"Name", "IconMeleeSequenceClipPosition"}, {"Tint", "Yellow"}}, false},
                {"TrackMeleeRootMotionRotation", "SinglePoint", "Teal", "TextLight", "TextLight", "TextLight", false,
                 false, false, "Teal", "Teal", {{"Name", "IconMeleeSequenceClipRotation"}, {"Tint", "Teal"}}, false},
                {"TrackMeleeMotionWarping", "Range", "TextLight", "Purple", "TextLight", "PurpleLight", false, false,
                 false, "White", "White", nullptr, true},
            };
            RegisterMelee();
            // This is a copy taken after registration, so classes registered later would not show
            // up in it.
            const nlohmann::json catalogue = Common::CatalogueJson();
            for (const Case& c : cases)
            {
                const nlohmann::json* entry = FindClass(catalogue, c.Track);
                // A failed assertion ends the whole test and leaves later rows unchecked, while a
                // failed expectation lets the row go on.
                ASSERT_NE(entry, nullptr) << c.Track;
                ASSERT_TRUE(entry->contains("Track")) << c.Track;
                const nlohmann::json& track = entry->at("Track");
                EXPECT_EQ(track.at("Kind"), c.Kind) << c.Track;
                EXPECT_EQ(track.at("AddClips"), "OnlyOne") << c.Track;
                EXPECT_EQ(track.at("RemoveClips"), "Allowed") << c.Track;
                const nlohmann::json& colors = track.at("ConnectionColors");
                EXPECT_EQ(colors.at("Left"), c.Left) << c.Track;
                EXPECT_EQ(colors.at("Middle"), c.Middle) << c.Track;
                EXPECT_EQ(colors.at("Right"), c.Right) << c.Track;
                EXPECT_EQ(colors.at("LeftSelected"), c.Left) << c.Track;
                EXPECT_EQ(colors.at("MiddleSelected"), c.MiddleSelected) << c.Track;
                EXPECT_EQ(colors.at("RightSelected"), c.Right) << c.Track;
                const nlohmann::json& thin = track.at("ThinConnections");
                EXPECT_EQ(thin.at("Left"), c.ThinLeft) << c.Track;
                EXPECT_EQ(thin.at("Middle"), c.ThinMiddle) << c.Track;
                EXPECT_EQ(thin.at("Right"), c.ThinRight) << c.Track;
                EXPECT_EQ(track.at("ClipColors").at("Normal"), c.ClipNormal) << c.Track;
                EXPECT_EQ(track.at("ClipColors").at("Selected"), c.ClipSelected) << c.Track;
                EXPECT_EQ(track.at("ClipIcon"), c.ClipIcon) << c.Track;
                EXPECT_EQ(track.at("HasInspector"), c.HasInspector) << c.Track;
            }
            // Classes that are not tracks get no such section; the combos asset shows its menu order.
            const nlohmann::json* combos = FindClass(catalogue, "Combos");
            ASSERT_NE(combos, nullptr);
            EXPECT_FALSE(combos->contains("Track"));
            EXPECT_EQ(combos->value("MenuPath", ""), "Veltrane/Melee/Combos");
            EXPECT_EQ(combos->value("DefaultName", ""), "Combos");
            // The fallback 0 differs from 50, so a missing key fails here too.
            EXPECT_EQ(combos->value("MenuOrder", 0), 50);
            EXPECT_FALSE(FindClass(catalogue, "Skill")->contains("MenuOrder"));
        }
    }
}
