#include "Melee/Runtime/Components/Striker.h"

#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"

#include "Framework/Characters/Character.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    const std::vector<StrikeOutput> Striker::EMPTY{};

    Striker::Striker() : m_Section(Common::GetGameObjectSelf::Create()), m_Shape(std::make_unique<StrikerSphere>()) {}

    Striker::~Striker() = default;

    void Striker::SetShape(std::unique_ptr<TStrikerShape> shape)
    {
        if (!shape) throw Engine::ArgumentError("a striker needs a shape");
        m_Shape = std::move(shape);
    }

    const Engine::Transform* Striker::ResolveSection() const
    {
        Engine::GameObject* section = m_Section.Get(m_Args);
        return section ? &section->GetTransform() : nullptr;
    }

    void Striker::OnBegin(Characters::Character*, const std::shared_ptr<Skill>&)
    {
        const Engine::Transform* section = ResolveSection();
        if (!section) return;
        m_Shape->Start(*section);
        // The swing trail starts here with the character and the skill, once trails exist.
    }

    std::vector<StrikeOutput> Striker::OnUpdate(int32_t predictions)
    {
        if (!m_CanUpdate) return EMPTY;
        const Engine::Transform* section = ResolveSection();
        if (!section) return EMPTY;
        return m_Shape->Collect(*section, m_LayerMask, predictions);
    }

    void Striker::OnStop()
    {
        const Engine::Transform* section = ResolveSection();
        if (!section) return;
        m_Shape->Stop(*section);
    }

    void Striker::Awake()
    {
        Engine::GameObject& self = GetGameObject();
        auto* character = self.GetComponentInParent<Characters::Character>();
        m_Args = Common::Args(&self, character ? &character->GetGameObject() : nullptr);
    }

    void Striker::OnEnable() { m_CanUpdate = true; }

    void Striker::OnDisable() { m_CanUpdate = false; }

    void Striker::Serialize(Engine::Archive& ar)
    {
        ar("m_ID", m_ID);
        ar("m_LayerMask", m_LayerMask);
        ar("m_Section", m_Section);
        ar("m_Shape", m_Shape);
        if (ar.IsReading() && !m_Shape) ar.Fail("\"m_Shape\" needs a shape (an object with a \"$type\"), not null");
    }
}
