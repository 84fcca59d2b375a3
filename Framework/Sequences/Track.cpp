/*
 * Turns a track's editor answers into the JSON that the catalogue shows. The track is asked
 * through its virtual methods, so a derived class's overrides appear without changes here, and
 * colours pass through one helper that picks their written form.
 */
#include "Framework/Sequences/Track.h"

#include <string>

namespace Veltrane::Runtime::Common
{
    namespace
    {
        // Theme colours by name, so designers read "Red" rather than four channels.
        nlohmann::json ColorText(const Engine::Color& color)
        {
            // A reader must accept two shapes: a string for a colour the theme names, an object of
            // four channels for the rest.
            if (std::string_view name = Theme::NameOf(color); !name.empty()) return std::string(name);
            return {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
        }
    }

    nlohmann::json TrackEditorJson(const Track& track)
    {
        const IconRef icon = track.ClipIcon();
        // Stays null when the icon has no name, so the "ClipIcon" key is present either way.
        nlohmann::json clipIcon = nullptr;
        if (!icon.Name.empty()) clipIcon = {{"Name", icon.Name}, {"Tint", ColorText(icon.Tint)}};
        // Enums are written as their text, "OnlyOne" rather than 1, so editing a name in a
        // VELTRANE_ENUM list changes this output.
        return {
            {"Kind", std::string(Engine::EnumToString(track.Kind()))},
            {"AddClips", std::string(Engine::EnumToString(track.AddClips()))},
            {"RemoveClips", std::string(Engine::EnumToString(track.RemoveClips()))},
            {"ConnectionColors",
             {{"Left", ColorText(track.ColorConnectionLeftNormal())},
              {"Middle", ColorText(track.ColorConnectionMiddleNormal())},
              {"Right", ColorText(track.ColorConnectionRightNormal())},
              {"LeftSelected", ColorText(track.ColorConnectionLeftSelected())},
              {"MiddleSelected", ColorText(track.ColorConnectionMiddleSelected())},
              {"RightSelected", ColorText(track.ColorConnectionRightSelected())}}},
            {"ThinConnections",
             {{"Left", track.IsConnectionLeftThin()},
              {"Middle", track.IsConnectionMiddleThin()},
              {"Right", track.IsConnectionRightThin()}}},
            {"ClipColors", {{"Normal", ColorText(track.ColorClipNormal())}, {"Selected", ColorText(track.ColorClipSelected())}}},
            {"ClipIcon", clipIcon},
            {"HasInspector", track.HasInspector()},
        };
    }
}
