/*
 * Enters the touch controls into the type registry, pairing a class with the text name by which
 * scenes and input slots create it. The framework's registrations go first, then the input values
 * region by region, then the components and the zoom instruction. Within a region the four entries
 * differ in class, name, title and category, while description and keywords stay the same. The
 * names are stored data: after a rename, a slot that still holds the old name fails to load.
 */
#include "TouchControls/RegisterTouchControls.h"

#include "TouchControls/ButtonMoveHandle.h"
#include "TouchControls/FullTouch/FullTouch.h"
#include "TouchControls/HalfLeft/HalfLeft.h"
#include "TouchControls/HalfRight/HalfRight.h"
#include "TouchControls/SafeTouch/SafeTouch.h"
#include "TouchControls/UlvanoStickHandlers.h"
#include "TouchControls/UlvanoZoomInstruction.h"

#include "Framework/Cameras/RegisterCameras.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Input/RegisterInput.h"
#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Engine/Serialization/TypeRegistry.h"

namespace Veltrane::Runtime::Common
{
    namespace
    {
        // The four sign variants of a region share one description, so title and category have to
        // tell them apart in the catalogue.
        constexpr const char* FULLTOUCH_DESCRIPTION = "Full Touch For Mobile commonly used to orbit the camera around the main character";
        constexpr const char* HALFLEFT_DESCRIPTION = "Half-Left Touch For Mobile commonly used to orbit the camera around the main character";
        constexpr const char* HALFRIGHT_DESCRIPTION = "Half-Right Touch For Mobile commonly used to orbit the camera around the main character";
        // What is ignored is the lower-left quarter alone: the right half counts at full height,
        // and on the left a touch counts above the middle.
        constexpr const char* SAFETOUCH_DESCRIPTION = "Safe Touch For Mobile commonly used to orbit the camera around the main character, This touch ignore the half-left width and half-height bottom of the screen.";
    }

    void RegisterTouchControls()
    {
        // The framework types are registered here too, so a caller of this function gets input,
        // cameras and scripting with it.
        RegisterInput();
        Cameras::RegisterCameras();
        VisualScripting::RegisterVisualScripting();

        // The first type is the class to create, the second the base it is requested as, here
        // through Create<TInputValueVector2>. The string repeats the class name without its
        // namespace, and the last part of the category repeats the title.
        RegisterNode<InputValueVector2FullTouchUlvano, TInputValueVector2>(
            "InputValueVector2FullTouchUlvano",
            CatalogueEntry{.Title = "Full Touch For Mobile", .Category = "Ulvano/Camera/Full Touch/Full Touch For Mobile",
                           .Description = FULLTOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // A travel of {3, 5} reads as {-3, 5} through this class.
        RegisterNode<InputValueVector2FullTouchUlvanoX, TInputValueVector2>(
            "InputValueVector2FullTouchUlvanoX",
            CatalogueEntry{.Title = "Full Touch For Mobile (Invert X)", .Category = "Ulvano/Camera/Full Touch/Full Touch For Mobile (Invert X)",
                           .Description = FULLTOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        RegisterNode<InputValueVector2FullTouchUlvanoY, TInputValueVector2>(
            "InputValueVector2FullTouchUlvanoY",
            CatalogueEntry{.Title = "Full Touch For Mobile (Invert Y)", .Category = "Ulvano/Camera/Full Touch/Full Touch For Mobile (Invert Y)",
                           .Description = FULLTOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // Both axes are negated, so {3, 5} reads as {-3, -5}. The key ends in YZ, as the class
        // name does; the title says which axes are meant.
        RegisterNode<InputValueVector2FullTouchUlvanoYZ, TInputValueVector2>(
            "InputValueVector2FullTouchUlvanoYZ",
            CatalogueEntry{.Title = "Full Touch For Mobile (Invert X and Y)", .Category = "Ulvano/Camera/Full Touch/Full Touch For Mobile (Invert X and Y)",
                           .Description = FULLTOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // Answers for touches strictly left of the middle: on a screen 1081 wide the half is 540,
        // so x = 539 counts and x = 540 does not.
        RegisterNode<InputValueVector2HalfLeftUlvano, TInputValueVector2>(
            "InputValueVector2HalfLeftUlvano",
            CatalogueEntry{.Title = "Half-Left Touch For Mobile", .Category = "Ulvano/Camera/Half-Left/Half-Left Touch For Mobile",
                           .Description = HALFLEFT_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        RegisterNode<InputValueVector2HalfLeftUlvanoX, TInputValueVector2>(
            "InputValueVector2HalfLeftUlvanoX",
            CatalogueEntry{.Title = "Half-Left Touch For Mobile (Invert X)", .Category = "Ulvano/Camera/Half-Left/Half-Left Touch For Mobile (Invert X)",
                           .Description = HALFLEFT_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // Only the vertical part changes sign: {7, 11} reads as {7, -11}.
        RegisterNode<InputValueVector2HalfLeftUlvanoY, TInputValueVector2>(
            "InputValueVector2HalfLeftUlvanoY",
            CatalogueEntry{.Title = "Half-Left Touch For Mobile (Invert Y)", .Category = "Ulvano/Camera/Half-Left/Half-Left Touch For Mobile (Invert Y)",
                           .Description = HALFLEFT_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // The ending for both axes is XY here, unlike the full region's YZ. A slot that asks for a
        // half-left name ending in YZ fails to load with a SerializationError.
        RegisterNode<InputValueVector2HalfLeftUlvanoXY, TInputValueVector2>(
            "InputValueVector2HalfLeftUlvanoXY",
            CatalogueEntry{.Title = "Half-Left Touch For Mobile (Invert X and Y)", .Category = "Ulvano/Camera/Half-Left/Half-Left Touch For Mobile (Invert X and Y)",
                           .Description = HALFLEFT_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // Mirrors the half-left region: x = 541 counts on that same screen and 540 does not, so
        // the middle line belongs to neither half. These four entries use the keyword Move where
        // the other regions use Orbit.
        RegisterNode<InputValueVector2HalfRightUlvano, TInputValueVector2>(
            "InputValueVector2HalfRightUlvano",
            CatalogueEntry{.Title = "Half-Right Touch For Mobile", .Category = "Ulvano/Camera/Half-Right/Half-Right Touch For Mobile",
                           .Description = HALFRIGHT_DESCRIPTION, .Keywords = {"Move", "Touchscreen"}});
        RegisterNode<InputValueVector2HalfRightUlvanoX, TInputValueVector2>(
            "InputValueVector2HalfRightUlvanoX",
            CatalogueEntry{.Title = "Half-Right Touch For Mobile (Invert X)", .Category = "Ulvano/Camera/Half-Right/Half-Right Touch For Mobile (Invert X)",
                           .Description = HALFRIGHT_DESCRIPTION, .Keywords = {"Move", "Touchscreen"}});
        RegisterNode<InputValueVector2HalfRightUlvanoY, TInputValueVector2>(
            "InputValueVector2HalfRightUlvanoY",
            CatalogueEntry{.Title = "Half-Right Touch For Mobile (Invert Y)", .Category = "Ulvano/Camera/Half-Right/Half-Right Touch For Mobile (Invert Y)",
                           .Description = HALFRIGHT_DESCRIPTION, .Keywords = {"Move", "Touchscreen"}});
        // A unit test compares this title and category word for word, so a change of text has to
        // be made in both places.
        RegisterNode<InputValueVector2HalfRightUlvanoXY, TInputValueVector2>(
            "InputValueVector2HalfRightUlvanoXY",
            CatalogueEntry{.Title = "Half-Right Touch For Mobile (Invert X and Y)", .Category = "Ulvano/Camera/Half-Right/Half-Right Touch For Mobile (Invert X and Y)",
                           .Description = HALFRIGHT_DESCRIPTION, .Keywords = {"Move", "Touchscreen"}});
        // Takes the right half at any height and the left half strictly above the middle: on a
        // 1081 x 721 screen {541, 0} and {539, 361} count, {539, 360} does not.
        RegisterNode<InputValueVector2HalfRightAndHalfLeftHeightUlvano, TInputValueVector2>(
            "InputValueVector2HalfRightAndHalfLeftHeightUlvano",
            CatalogueEntry{.Title = "Safe Touch For Mobile", .Category = "Ulvano/Camera/Safe Touch/Safe Touch For Mobile",
                           .Description = SAFETOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        // The sign endings of this region are InvertX, InvertY and InvertXY, where the other
        // regions use bare letters.
        RegisterNode<InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertX, TInputValueVector2>(
            "InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertX",
            CatalogueEntry{.Title = "Safe Touch For Mobile (Invert X)", .Category = "Ulvano/Camera/Safe Touch/Safe Touch For Mobile (Invert X)",
                           .Description = SAFETOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        RegisterNode<InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertY, TInputValueVector2>(
            "InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertY",
            CatalogueEntry{.Title = "Safe Touch For Mobile (Invert Y)", .Category = "Ulvano/Camera/Safe Touch/Safe Touch For Mobile (Invert Y)",
                           .Description = SAFETOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});
        RegisterNode<InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertXY, TInputValueVector2>(
            "InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertXY",
            CatalogueEntry{.Title = "Safe Touch For Mobile (Invert X and Y)", .Category = "Ulvano/Camera/Safe Touch/Safe Touch For Mobile (Invert X and Y)",
                           .Description = SAFETOUCH_DESCRIPTION, .Keywords = {"Orbit", "Touchscreen"}});

        // Scene components of the touch area, not scripting nodes: stored scenes bind to their class
        // names, and they carry no catalogue texts.
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        registry.Register<UlvanoCharacterMovementHandler, Engine::Component>("UlvanoCharacterMovementHandler");
        registry.Register<UlvanoCameraOrbitHandler, Engine::Component>("UlvanoCameraOrbitHandler");
        // ButtonMoveHandle is declared in the global namespace and is found from here by ordinary
        // name lookup.
        registry.Register<ButtonMoveHandle, Engine::Component>("ButtonMoveHandle");

        // Created as an Instruction, not as an input value, so it has to be requested under that
        // base. The class sits in a nested namespace, but its key is the bare name. Each parameter
        // pairs a label with its help text.
        RegisterNode<VisualScripting::Ulvano::UlvanoZoomInstruction, VisualScripting::Instruction>(
            "UlvanoZoomInstruction",
            CatalogueEntry{.Title = "Change Zoom Distance", .Category = "Ulvano/Change Zoom Distance",
                           .Description = "Changes the zoom DIstance",
                           .Parameters = {{"Zoom Speed", "This control the sensitivity of the zoom."},
                                          {"Min Zoom", "This control the minimum value of the zoom."},
                                          {"Max Zoom", "This control the maximum value of the zoom."}},
                           .Version = {0, 0, 1}});
    }
}
