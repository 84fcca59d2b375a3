#pragma once

#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/Properties/PropertyGetSkill.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGet.h"
#include "Framework/Properties/VariableKinds.h"
#include "Framework/Variables/Fields.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee
{
    // Base of the skill setter kinds: where a node stores a skill. A kind that cannot read back
    // answers none.
    class PropertyTypeSetSkill : public Common::TPropertyTypeSet<std::shared_ptr<Skill>>
    {
    };

    class PropertySetSkill : public Common::PropertySet<PropertyTypeSetSkill>
    {
    public:
        // SetSkillNone.
        PropertySetSkill();
        explicit PropertySetSkill(std::unique_ptr<PropertyTypeSetSkill> kind) : PropertySet(std::move(kind)) {}
    };

    // Stores nothing. Label "(none)".
    class SetSkillNone : public PropertyTypeSetSkill
    {
    public:
        void Set(const std::shared_ptr<Skill>&, const Common::Args&) const override {}
        std::string String() const override { return Common::NONE_LABEL; }

        static PropertySetSkill Create() { return PropertySetSkill(); }
    };

    // Writes the skill into a variable of type "skill"; reads back the variable's skill, or none when
    // it holds something else. Stored field: m_Variable. Label: the variable field's text.
    class SetSkillLocalName
        : public Common::TSetVariable<PropertyTypeSetSkill, Variables::FieldSetLocalName, VariableSkill>
    {
    public:
        using TSetVariable::TSetVariable;
        static PropertySetSkill Create() { return PropertySetSkill(std::make_unique<SetSkillLocalName>()); }
    };

    class SetSkillLocalList
        : public Common::TSetVariable<PropertyTypeSetSkill, Variables::FieldSetLocalList, VariableSkill>
    {
    public:
        using TSetVariable::TSetVariable;
        static PropertySetSkill Create() { return PropertySetSkill(std::make_unique<SetSkillLocalList>()); }
    };

    class SetSkillGlobalName
        : public Common::TSetVariable<PropertyTypeSetSkill, Variables::FieldSetGlobalName, VariableSkill>
    {
    public:
        using TSetVariable::TSetVariable;
        static PropertySetSkill Create() { return PropertySetSkill(std::make_unique<SetSkillGlobalName>()); }
    };

    class SetSkillGlobalList
        : public Common::TSetVariable<PropertyTypeSetSkill, Variables::FieldSetGlobalList, VariableSkill>
    {
    public:
        using TSetVariable::TSetVariable;
        static PropertySetSkill Create() { return PropertySetSkill(std::make_unique<SetSkillGlobalList>()); }
    };
}
