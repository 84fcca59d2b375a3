/*
 * Announces the framework's input pieces to the engine by name. Two input processors go in as a
 * name with a factory that builds a new instance, and three 2D input values and the on-screen
 * stick go in as node types with the title, category and description that present them. Nothing is
 * created here except those records.
 */
#include "Framework/Input/RegisterInput.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Input/InputProcessorsScreen.h"
#include "Framework/Input/InputValuesMotion.h"
#include "Framework/Input/TouchStick.h"

#include "Engine/Scene/Component.h"

namespace Veltrane::Runtime::Common
{
    void RegisterInput()
    {
        // The factory takes the parameters its signature demands and ignores them, so any settings
        // given with the name do not reach the processor.
        Engine::InputProcessors::Register(DivideByScreenSizeProcessor::NAME, [](const Engine::InputProcessors::Parameters&) {
            return std::make_unique<DivideByScreenSizeProcessor>();
        });
        Engine::InputProcessors::Register(DivideByUnscaledDeltaTimeProcessor::NAME, [](const Engine::InputProcessors::Parameters&) {
            return std::make_unique<DivideByUnscaledDeltaTimeProcessor>();
        });

        // The second template argument is the base the type is registered under. The name is a
        // string of its own, so renaming the class does not rename the entry.
        RegisterNode<InputValueVector2None, TInputValueVector2>(
            "InputValueVector2None", CatalogueEntry{.Title = "None", .Category = "None", .Description = "No input"});
        RegisterNode<InputValueVector2MotionPrimary, TInputValueVector2>(
            "InputValueVector2MotionPrimary",
            CatalogueEntry{.Title = "Motion Primary", .Category = "Motion/Primary",
                           .Description = "The on-screen stick that moves the player", .Keywords = {"Move", "Stick"}});
        RegisterNode<InputValueVector2MotionSecondary, TInputValueVector2>(
            "InputValueVector2MotionSecondary",
            CatalogueEntry{.Title = "Motion Secondary", .Category = "Motion/Secondary",
                           .Description = "The on-screen stick that turns the camera", .Keywords = {"Orbit", "Stick"}});
        // The stick is registered as an Engine::Component, not as a 2D value like the three above:
        // it lives on an object.
        RegisterNode<TouchStick, Engine::Component>(
            "TouchStick", CatalogueEntry{.Title = "Touch Stick", .Category = "Input/Touch Stick",
                                         .Description = "An on-screen stick moved by a finger",
                                         .MenuPath = "Veltrane/Input/Touch Stick"});
    }
}
