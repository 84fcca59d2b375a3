/*
 * Enters component classes in the process-wide registry under the names stored data uses, so it
 * has to run before such data is loaded.
 */
#include "Engine/Services/ServiceTypes.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/UI/AspectRatioFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"

namespace Engine
{
    void RegisterServiceTypes()
    {
        TypeRegistry& registry = TypeRegistry::Instance();
        // Component is listed explicitly because a field of that type accepts only classes
        // registered with it.
        registry.Register<TextLabel, Component>("TextLabel");
        registry.Register<Image, Component>("Image");
        registry.Register<AspectRatioFitter, Component>("AspectRatioFitter");
        registry.Register<Camera, Component>("Camera");
        registry.Register<Light, Component>("Light");
        registry.Register<RectTransform, Component>("RectTransform");
    }
}
