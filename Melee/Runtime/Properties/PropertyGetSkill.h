#pragma once

#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/Variables/MeleeValues.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGet.h"
#include "Framework/Properties/VariableKinds.h"
#include "Framework/Variables/Fields.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee
{
    // How skill kinds meet variables of type "skill": a value of another class reads as none.
    using VariableSkill = Common::VariableAsset<ValueSkill, Skill>;

    // Base of the skill getter kinds.
    class PropertyTypeGetSkill : public Common::TPropertyTypeGet<std::shared_ptr<Skill>>
    {
    public:
        // The skill the editor shows in the field without playing; none unless the kind names one.
        virtual std::shared_ptr<Skill> EditorValue() const { return nullptr; }
    };

    class PropertyGetSkill : public Common::PropertyGet<PropertyTypeGetSkill>
    {
    public:
        // A GetSkillInstance with no skill.
        PropertyGetSkill();
        explicit PropertyGetSkill(std::unique_ptr<PropertyTypeGetSkill> kind) : PropertyGet(std::move(kind)) {}
    };

    // A skill asset picked in the editor. Stored field: m_Skill (none). Label: its name, or "(none)".
    class GetSkillInstance : public PropertyTypeGetSkill
    {
    public:
        GetSkillInstance() = default;
        explicit GetSkillInstance(std::shared_ptr<Skill> skill) : m_Skill(std::move(skill)) {}

        std::shared_ptr<Skill> Get(const Common::Args&) const override { return m_Skill; }
        std::shared_ptr<Skill> EditorValue() const override { return m_Skill; }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Skill", m_Skill); }

        static PropertyGetSkill Create(std::shared_ptr<Skill> skill = nullptr);

    private:
        std::shared_ptr<Skill> m_Skill;
    };

    // The skill in a variable; none when it is missing or holds something else. Stored field:
    // m_Variable. Label: the variable field's text.
    using GetSkillLocalName = Common::TGetVariable<PropertyTypeGetSkill, Variables::FieldGetLocalName, VariableSkill>;
    using GetSkillLocalList = Common::TGetVariable<PropertyTypeGetSkill, Variables::FieldGetLocalList, VariableSkill>;
    using GetSkillGlobalName = Common::TGetVariable<PropertyTypeGetSkill, Variables::FieldGetGlobalName, VariableSkill>;
    using GetSkillGlobalList = Common::TGetVariable<PropertyTypeGetSkill, Variables::FieldGetGlobalList, VariableSkill>;
}
