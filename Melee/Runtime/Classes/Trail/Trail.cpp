/*
 * Runs a striker's swing trail from its start to the end of its fade. OnAwake has to come first,
 * since it creates the arc and the mesh and sets the striker and graphics pointers used later.
 * OnStart takes the character and skill and sets the trail running, Stop turns running into
 * fading, and OnUpdate passes the edge points through the arc to the mesh and draws it. Quads,
 * length and material come from the skill where it overrides them, otherwise from the trail's own
 * fields.
 */
#include "Melee/Runtime/Classes/Trail/Trail.h"

#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/Character.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Time/Time.h"

#include <algorithm>
#include <string>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Gives Segments something to refer to before the arc exists.
        const std::vector<TrailArc::Segment> NO_SEGMENTS;
    }

    Trail::Trail() = default;
    Trail::~Trail() = default;

    void Trail::OnAwake(Melee::Striker& striker)
    {
        m_Striker = &striker;
        m_Params = Engine::RenderParams();
        m_TrailArc = std::make_unique<TrailArc>(*this);
        m_TrailMesh = std::make_unique<TrailMesh>(*this);
        m_PropertyBlock.Clear();
        m_Graphics = &striker.GetScene().Service<Engine::Graphics>();
    }

    void Trail::OnEnable() { m_State = State::Inactive; }

    void Trail::OnStart(Characters::Character* character, std::shared_ptr<Skill> skill)
    {
        m_Character = Engine::Ref<Characters::Character>(character);
        m_Skill = std::move(skill);
        // Taken once per start, so a material changed later shows from the next start; quads and
        // length are read again at each update.
        m_Params.Material = Material();
        // The params point at the trail's own block, so the colour set in OnUpdate reaches the
        // draw.
        m_Params.PropertyBlock = &m_PropertyBlock;
        const int32_t quads = Quads();
        if (m_TrailArc) m_TrailArc->OnStart(quads);
        if (m_TrailMesh) m_TrailMesh->OnStart(quads);
        // A trail the skill switches off keeps whatever it was doing: an earlier fade goes on.
        if (IsActive()) m_State = State::Running;
    }

    void Trail::Stop()
    {
        // A second call during the fade returns here and does not restart its clock.
        if (m_State != State::Running) return;
        m_FadeDuration = FADE_TIME;
        m_FadeTime = Time();
        m_State = State::Fading;
    }

    void Trail::OnUpdate()
    {
        if (m_State == State::Inactive || !m_TrailArc || !m_TrailMesh) return;
        // Visibility also shortens the ribbon: with length 2, at least 2 of history and visibility
        // 0.5, the arc shows only the newest 1. The mesh is built from this output, so the arc
        // goes first.
        m_TrailArc->OnUpdate({EdgeA(), EdgeB()}, Quads(), Length(), Visibility());
        m_TrailMesh->OnUpdate(m_TrailArc->Output());

        // The clamped visibility: a late frame past the fade's end never writes a negative alpha.
        float fade = 1.0f;
        if (m_State == State::Fading)
        {
            // Read before the state can change, because Inactive would answer 0. The update that
            // ends the fade still draws; later ones return at the top until the next start.
            fade = Visibility();
            if (Time() - m_FadeTime >= m_FadeDuration) m_State = State::Inactive;
        }
        if (m_Params.Material)
        {
            // Begins from the material's own colour each time, so the fade does not build up:
            // alpha 0.8 at fade 0.5 gives 0.4.
            Engine::Color color = m_Params.Material->GetColor();
            color.a *= fade;
            m_PropertyBlock.SetColor(PROPERTY_COLOR, color);
        }
        // The vertices are world positions.
        m_Graphics->RenderMesh(m_Params, m_TrailMesh->Mesh(), 0, glm::mat4(1.0f));
    }

    Engine::Vector3 Trail::EdgeA() const { return m_Striker->GetGameObject().GetTransform().TransformPoint(m_PointA); }
    Engine::Vector3 Trail::EdgeB() const { return m_Striker->GetGameObject().GetTransform().TransformPoint(m_PointB); }

    bool Trail::IsActive() const { return !m_Skill || m_Skill->Trail().IsActive(); }

    int32_t Trail::Quads() const
    {
        const int32_t quads = m_Skill && m_Skill->Trail().HasQuads() ? m_Skill->Trail().Quads() : m_Quads;
        // An override is bounded like the stored value: 5000 becomes 1024 and -3 becomes 0.
        return std::clamp(quads, 0, MAX_QUADS);
    }

    float Trail::Length() const
    {
        const float length = m_Skill && m_Skill->Trail().HasLength() ? m_Skill->Trail().Length() : m_Length;
        return std::max(MIN_LENGTH, length);
    }

    const std::shared_ptr<Common::Material>& Trail::Material() const
    {
        return m_Skill && m_Skill->Trail().HasMaterial() ? m_Skill->Trail().Material() : m_Material;
    }

    float Trail::Time() const
    {
        // A character destroyed since the start reads as null here and counts as none.
        const Characters::Character* character = m_Character.Get();
        return Engine::Time::Current(character ? character->TimeMode() : Engine::TimeMode::GameTime);
    }

    float Trail::Visibility() const
    {
        switch (m_State)
        {
            case State::Inactive: return 0.0f;
            case State::Running: return 1.0f;
            // After 0.06 of a 0.15 fade this is 1 - 0.4 = 0.6.
            case State::Fading: return std::clamp(1.0f - (Time() - m_FadeTime) / m_FadeDuration, 0.0f, 1.0f);
        }
        throw Engine::ArgumentOutOfRange("state", "Unknown trail state " + std::to_string(static_cast<int32_t>(m_State)));
    }

    const std::vector<TrailArc::Segment>& Trail::Segments() const
    {
        return m_TrailArc ? m_TrailArc->Output() : NO_SEGMENTS;
    }

    // Only the settings are archived; state, fade clock, character and skill are not.
    void Trail::Serialize(Engine::Archive& ar)
    {
        ar("m_PointA", m_PointA);
        ar("m_PointB", m_PointB);
        ar("m_Quads", m_Quads);
        ar("m_Length", m_Length);
        ar("m_Material", m_Material);
    }
}
