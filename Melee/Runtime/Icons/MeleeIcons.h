#pragma once

#include "Framework/Common/EditorIcon.h"

#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    // The melee module's editor icons. Each takes a theme colour kind or a tint, and an optional
    // overlay; its image is a fresh 64 x 64 RGBA array on every request. The game never draws them:
    // they identify melee assets, sequence clips and scripting nodes in the editor.
    VELTRANE_EDITOR_ICON(IconMeleeChargeA)
    VELTRANE_EDITOR_ICON(IconMeleeChargeB)
    VELTRANE_EDITOR_ICON(IconMeleeChargeC)
    VELTRANE_EDITOR_ICON(IconMeleeChargeD)
    VELTRANE_EDITOR_ICON(IconMeleeChargeE)
    VELTRANE_EDITOR_ICON(IconMeleeChargeF)
    VELTRANE_EDITOR_ICON(IconMeleeChargeG)
    VELTRANE_EDITOR_ICON(IconMeleeChargeH)
    VELTRANE_EDITOR_ICON(IconMeleeTapA)
    VELTRANE_EDITOR_ICON(IconMeleeTapB)
    VELTRANE_EDITOR_ICON(IconMeleeTapC)
    VELTRANE_EDITOR_ICON(IconMeleeTapD)
    VELTRANE_EDITOR_ICON(IconMeleeTapE)
    VELTRANE_EDITOR_ICON(IconMeleeTapF)
    VELTRANE_EDITOR_ICON(IconMeleeTapG)
    VELTRANE_EDITOR_ICON(IconMeleeTapH)
    VELTRANE_EDITOR_ICON(IconMeleeCombo)
    VELTRANE_EDITOR_ICON(IconMeleeInputCharge)
    VELTRANE_EDITOR_ICON(IconMeleeInputExecute)
    VELTRANE_EDITOR_ICON(IconMeleeSequenceClipCancel)
    VELTRANE_EDITOR_ICON(IconMeleeSequenceClipPosition)
    VELTRANE_EDITOR_ICON(IconMeleeSequenceClipRotation)
    VELTRANE_EDITOR_ICON(IconMeleeSkill)
    VELTRANE_EDITOR_ICON(IconMeleeSkillAnytime)
    // Entirely transparent: the editor shows in-order skills with no mark of their own.
    VELTRANE_EDITOR_ICON(IconMeleeSkillInOrder)
    VELTRANE_EDITOR_ICON(IconMeleeStriker)
    VELTRANE_EDITOR_ICON(IconMeleeSubSkill)
    VELTRANE_EDITOR_ICON(IconMeleeSword)

    // Adds the 28 icon classes to the icon registry under their class names. Calling it again is harmless.
    void RegisterMeleeIcons();

    // The class names of the 28 icons, in declaration order.
    const std::vector<std::string>& MeleeIconNames();
}
