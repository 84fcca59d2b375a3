#include "Engine/Services/ServiceTypes.h"

#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"

namespace Engine
{
    void RegisterServiceTypes()
    {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.Register<TextLabel, Component>("TextLabel");
        registry.Register<RectTransform, Component>("RectTransform");
    }
}
