#pragma once

namespace Veltrane::Runtime::Characters
{
    // Registers the character component and the animation and reaction asset classes of
    // Framework/Characters and Framework/Combat with their catalogue entries, after the property
    // kinds and scripting classes they use. Call before the first scene loads; calling it again is
    // harmless.
    //
    // Stored names: "Character" (component), "Reaction", "AvatarMask",
    // "AnimationState" (assets), "StateTypeAsset" and "StateTypeClip" (state reference kinds).
    void RegisterCharacters();
}
