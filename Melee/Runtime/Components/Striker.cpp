/*
 * Runs a strike shape and its trail at a section of the scene. A strike goes through OnBegin,
 * OnUpdate and OnStop, each resolving the section anew from the arguments stored in Awake, while
 * the trail is also updated every LateUpdate. The shape is never left null: the constructor,
 * SetShape and Serialize each see to that, and the strike methods use it unchecked.
 */
#include "Melee/Runtime/Components/Striker.h"

#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"

#include "Framework/Characters/Character.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Guid.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    // Lets OnUpdate return a reference when there is nothing to collect, without touching
    // m_Outputs.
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

    void Striker::OnBegin(Characters::Character* character, const std::shared_ptr<Skill>& skill)
    {
        const Engine::Transform* section = ResolveSection();
        // Without a section neither the shape nor the trail starts.
        if (!section) return;
        m_Shape->Start(*section);
        m_Trail.OnStart(character, skill);
    }

    const std::vector<StrikeOutput>& Striker::OnUpdate(int32_t predictions)
    {
        if (!m_CanUpdate) return EMPTY;
        const Engine::Transform* section = ResolveSection();
        if (!section) return EMPTY;
        // The caller gets a reference to the striker's own buffer, which the next call hands to
        // Collect again; copy the outputs to keep them longer.
        m_Shape->Collect(*section, m_LayerMask, predictions, m_Outputs);
        return m_Outputs;
    }

    void Striker::OnStop()
    {
        // The trail is stopped even if the section can no longer be resolved, so it does not
        // outlast the strike.
        if (const Engine::Transform* section = ResolveSection()) m_Shape->Stop(*section);
        m_Trail.Stop();
    }

    void Striker::Awake()
    {
        Engine::GameObject& self = GetGameObject();
        auto* character = self.GetComponentInParent<Characters::Character>();
        // ResolveSection reads m_Args, so this has to run before any strike begins. The second
        // argument is null when no parent has a character.
        m_Args = Common::Args(&self, character ? &character->GetGameObject() : nullptr);
        m_Trail.OnAwake(*this);
    }

    void Striker::OnEnable()
    {
        m_CanUpdate = true;
        m_Trail.OnEnable();
    }

    void Striker::OnDisable()
    {
        m_CanUpdate = false;
        m_Trail.OnDisable();
    }

    void Striker::LateUpdate() { m_Trail.OnUpdate(); }

    void Striker::Serialize(Engine::Archive& ar)
    {
        ar("m_ID", m_ID);
        ar("m_LayerMask", m_LayerMask);
        ar("m_Section", m_Section);
        try
        {
            ar("m_Shape", m_Shape);
        }
        catch (...)
        {
            // Whatever the load does with the refusal, this striker never goes on without a shape.
            if (!m_Shape) m_Shape = std::make_unique<StrikerSphere>();
            throw;
        }
        // A stored null loads without throwing and so misses the catch above. The sphere is put in
        // place before Fail, so the shape is set even if Fail throws.
        if (ar.IsReading() && !m_Shape)
        {
            m_Shape = std::make_unique<StrikerSphere>();
            ar.Fail("\"m_Shape\" needs a shape (an object with a \"$type\"), not null");
        }
        ar("m_Trail", m_Trail);
        // An ID that was loaded is kept; a new one is generated only when none was stored.
        if (ar.IsReading() && m_ID.String().empty()) m_ID = Engine::IdString(Engine::GuidGenerator::Shared().Next());
    }
}
