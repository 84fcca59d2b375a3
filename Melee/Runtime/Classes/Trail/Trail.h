#pragma once

#include "Melee/Runtime/Classes/Trail/TrailArc.h"
#include "Melee/Runtime/Classes/Trail/TrailMesh.h"

#include "Framework/Properties/AssetTypes.h"

#include "Engine/Core/Math.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/Rendering/RenderParams.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Melee
{
    class Skill;
    class Striker;

    // The swing trail of a striker: a ribbon between two edge points fixed to the striker, recorded
    // in every late frame while it runs or fades, resampled by arc length, built into a quad strip
    // and drawn directly with its material, whose colour's alpha carries the fade. A skill may switch
    // it off or override its quads, length and material.
    //
    // Stored fields, in order: m_PointA ((0.25, 0, 0)), m_PointB ((-0.25, 0, 0)), m_Quads (32),
    // m_Length (2), m_Material (none).
    class Trail
    {
    public:
        enum class State : int32_t
        {
            Inactive = 0,
            Running = 1,
            Fading = 2,
        };
        friend VELTRANE_ENUM(State, {{State::Inactive, "Inactive"}, {State::Running, "Running"}, {State::Fading, "Fading"}})

        static constexpr int32_t DEFAULT_QUADS = 32;
        static constexpr float DEFAULT_LENGTH = 2.0f;
        static constexpr float MIN_LENGTH = 0.001f;
        static constexpr float FADE_TIME = 0.15f;
        // Bounds the resampling, whatever the stored or overridden count.
        static constexpr int32_t MAX_QUADS = 1024;
        static inline const int32_t PROPERTY_COLOR = Engine::ShaderPropertyId("_Color");

        Trail();
        ~Trail();
        Trail(const Trail&) = delete;
        Trail& operator=(const Trail&) = delete;

        // Hooks of the owning striker.
        void OnAwake(Melee::Striker& striker);
        void OnEnable();
        void OnDisable() {}
        void OnStart(Characters::Character* character, std::shared_ptr<Skill> skill);
        void Stop();
        void OnUpdate();

        // The edges in world space, now.
        Engine::Vector3 EdgeA() const;
        Engine::Vector3 EdgeB() const;
        bool IsActive() const;
        // With the skill's overrides; the count is capped at MAX_QUADS.
        int32_t Quads() const;
        float Length() const;
        const std::shared_ptr<Common::Material>& Material() const;
        // Now on the clock of the character of the latest start (game time without one).
        float Time() const;
        // 1 while running, fading to 0 over the fade; an unknown state is an ArgumentOutOfRange.
        float Visibility() const;
        const std::vector<TrailArc::Segment>& Segments() const;

        Trail::State GetState() const { return m_State; }
        const Engine::RenderParams& Params() const { return m_Params; }
        const TrailArc* Arc() const { return m_TrailArc.get(); }
        const TrailMesh* Mesh() const { return m_TrailMesh.get(); }

        const Engine::Vector3& PointA() const { return m_PointA; }
        const Engine::Vector3& PointB() const { return m_PointB; }
        void SetPoints(const Engine::Vector3& a, const Engine::Vector3& b)
        {
            m_PointA = a;
            m_PointB = b;
        }
        void SetQuads(int32_t quads) { m_Quads = quads; }
        void SetLength(float length) { m_Length = length; }
        void SetMaterial(std::shared_ptr<Common::Material> material) { m_Material = std::move(material); }

        void Serialize(Engine::Archive& ar);

    private:
        Engine::Vector3 m_PointA{0.25f, 0.0f, 0.0f};
        Engine::Vector3 m_PointB{-0.25f, 0.0f, 0.0f};
        int32_t m_Quads = DEFAULT_QUADS;
        float m_Length = DEFAULT_LENGTH;
        std::shared_ptr<Common::Material> m_Material;

        // The owner: the trail lives inside its striker.
        Melee::Striker* m_Striker = nullptr;
        Engine::Ref<Characters::Character> m_Character;
        std::shared_ptr<Skill> m_Skill;
        State m_State = State::Inactive;
        Engine::RenderParams m_Params;
        float m_FadeTime = 0.0f;
        float m_FadeDuration = FADE_TIME;
        std::unique_ptr<TrailArc> m_TrailArc;
        std::unique_ptr<TrailMesh> m_TrailMesh;
        Engine::MaterialPropertyBlock m_PropertyBlock;
        // A scene service: it outlives every object of the scene.
        Engine::Graphics* m_Graphics = nullptr;
    };
}
