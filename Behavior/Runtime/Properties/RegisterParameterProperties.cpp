/*
 * Enters the parameter getters and setters in the framework's catalogue, each with its class, its
 * property base, a name and a description. The Getter and Setter templates add the matching
 * keyword list, and Entry supplies the title, category and icon that all of them share.
 * RegisterParameterProperties makes every one of these registrations, so a new kind needs its own
 * line there.
 */
#include "Behavior/Runtime/Properties/RegisterParameterProperties.h"

#include "Behavior/Runtime/Properties/Get/ParameterGetters.h"
#include "Behavior/Runtime/Properties/Set/ParameterSetters.h"
#include "Framework/Common/Catalogue.h"

#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // These lists are built during static initialisation. Calling RegisterParameterProperties
        // from another source file's static initialiser could therefore find them still empty.
        const std::vector<std::string> GETTER_KEYWORDS{"Blackboard", "Value",   "Processor", "Behavior Tree", "State Machine",
                                                       "Finite",     "FSM",     "GOAP",      "Goal"};
        // Kept apart from the getter list because the words differ: here "State" and "Machine" are
        // separate entries, there "State Machine" is one.
        const std::vector<std::string> SETTER_KEYWORDS{"Blackboard", "Value", "Processor", "Behavior", "Finite",
                                                       "State",      "Machine", "FSM",     "Goal",     "GOAP"};

        // The title is the same for getters and setters, so the description is what tells two
        // entries apart.
        Common::CatalogueEntry Entry(const std::string& description, const std::vector<std::string>& keywords,
                                     bool hideLabels = true)
        {
            // Designated initialisers must follow the order in which the members are declared, so
            // a further field has to be slotted in at its declared place.
            return {.Title = "Parameter",
                    .Category = "Behavior/Parameter",
                    .Description = description,
                    .Keywords = keywords,
                    .Icon = {"IconProcessor", Common::ThemeColor::Blue},
                    .HideLabels = hideLabels};
        }

        // TBase should be the same property type that T passes to TParameterKind. The name is a
        // plain string, not derived from T, so renaming a class does not change the name it is
        // registered under.
        template <class T, class TBase>
        void Getter(const std::string& name, const std::string& description, bool hideLabels = true)
        {
            Common::RegisterNode<T, TBase>(name, Entry(description, GETTER_KEYWORDS, hideLabels));
        }

        // Has no label switch of its own, so setters take Entry's default and hide their labels.
        template <class T, class TBase>
        void Setter(const std::string& name, const std::string& description)
        {
            Common::RegisterNode<T, TBase>(name, Entry(description, SETTER_KEYWORDS));
        }
    }

    void RegisterParameterProperties()
    {
        using namespace Common;
        Getter<GetBoolParameter, PropertyTypeGetBool>("GetBoolParameter",
                                                      "Returns the boolean value from a Processor's Parameter");
        Getter<GetColorParameter, PropertyTypeGetColor>("GetColorParameter",
                                                        "Returns the Color value from a Processor's Parameter");
        // The same kind that a default-constructed Score reads its value through.
        Getter<GetDecimalParameter, PropertyTypeGetDecimal>("GetDecimalParameter",
                                                            "Returns the numeric value from a Processor's Parameter");
        // Direction and position read the vector in the same way; the property base is what
        // separates their entries.
        Getter<GetDirectionParameter, PropertyTypeGetDirection>("GetDirectionParameter",
                                                                "Returns the Vector3 value from a Processor's Parameter");
        Getter<GetSceneObjectParameter, PropertyTypeGetGameObject>(
            "GetSceneObjectParameter", "Returns the Scene Object value from a Processor's Parameter");
        // The one registration that passes false, so its labels are not hidden.
        Getter<GetLocationParameter, PropertyTypeGetLocation>(
            "GetLocationParameter", "Returns the Location value (a Scene Object, a Marker or a Vector3) from a Processor's Parameter",
            false);
        Getter<GetPositionParameter, PropertyTypeGetPosition>("GetPositionParameter",
                                                              "Returns the Vector3 value from a Processor's Parameter");
        // The parameter holds a vector of angles in degrees, and the getter turns it into a
        // quaternion.
        Getter<GetRotationParameter, PropertyTypeGetRotation>(
            "GetRotationParameter", "Returns the Euler rotation Vector3 value from a Processor's Parameter");
        Getter<GetSpriteParameter, PropertyTypeGetSprite>("GetSpriteParameter",
                                                          "Returns the Sprite value from a Processor's Parameter");
        Getter<GetStringParameter, PropertyTypeGetString>("GetStringParameter",
                                                          "Returns the String value from a Processor's Parameter");
        Getter<GetTextureParameter, PropertyTypeGetTexture>("GetTextureParameter",
                                                            "Returns the Texture value from a Processor's Parameter");

        // There are fewer setters than getters, because several getters read the same kind of
        // value.
        Setter<SetBoolParameter, PropertyTypeSetBool>("SetBoolParameter", "Sets the boolean value of a Processor's Parameter");
        Setter<SetColorParameter, PropertyTypeSetColor>("SetColorParameter", "Sets the color value of a Processor's Parameter");
        Setter<SetSceneObjectParameter, PropertyTypeSetGameObject>("SetSceneObjectParameter",
                                                                   "Sets the Scene Object value of a Processor's Parameter");
        Setter<SetNumberParameter, PropertyTypeSetNumber>("SetNumberParameter",
                                                          "Sets the numeric value of a Processor's Parameter");
        Setter<SetSpriteParameter, PropertyTypeSetSprite>("SetSpriteParameter", "Sets the Sprite value of a Processor's Parameter");
        Setter<SetStringParameter, PropertyTypeSetString>("SetStringParameter", "Sets the String value of a Processor's Parameter");
        Setter<SetTextureParameter, PropertyTypeSetTexture>("SetTextureParameter",
                                                            "Sets the Texture value of a Processor's Parameter");
        // Covers what the direction, position and rotation getters read, and the vector case of
        // the location getter; the scene object setter covers that getter's other case.
        Setter<SetVector3Parameter, PropertyTypeSetVector3>("SetVector3Parameter",
                                                            "Sets the Vector3 value of a Processor's Parameter");
    }
}
