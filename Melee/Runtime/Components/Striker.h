#pragma once

#include "Melee/Runtime/Classes/Striker/StrikeOutput.h"
#include "Melee/Runtime/Classes/Striker/TStrikerShape.h"
#include "Melee/Runtime/Classes/Trail/Trail.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Core/IdString.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
    class Transform;
}

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Melee
{
    class Skill;

    // Marks where a weapon, a fist or a tail can hit: a strike shape placed on a section of the model.
    // During a skill's strike the attack state begins the striker, asks it once per frame for what its
    // shape swept since the frame before, and stops it when the strike ends. Component menu
    // "Veltrane/Melee/Striker".
    //
    // Stored fields: m_ID ("striker-id"; an empty one is given a new unique identifier on load),
    // m_LayerMask (-1, all layers), m_Section (self), m_Shape (a new StrikerSphere), m_Trail (the
    // swing trail, which the striker updates and draws in every late frame).
    class Striker : public Engine::Component
    {
    public:
        static constexpr const char* DEFAULT_ID = "striker-id";

        // Always empty, shared by every striker that has nothing to report.
        static const std::vector<StrikeOutput> EMPTY;

        Striker();
        ~Striker() override;

        const Engine::IdString& IdText() const { return m_ID; }
        void SetId(Engine::IdString id) { m_ID = std::move(id); }
        // The hash of the identifier text: strikers with the same text share it, so every unedited
        // striker has the same Id.
        int32_t Id() const { return static_cast<int32_t>(m_ID.Hash()); }

        int32_t LayerMask() const { return m_LayerMask; }
        void SetLayerMask(int32_t layerMask) { m_LayerMask = layerMask; }
        const Common::PropertyGetGameObject& Section() const { return m_Section; }
        void SetSection(Common::PropertyGetGameObject section) { m_Section = std::move(section); }
        TStrikerShape& Shape() const { return *m_Shape; }
        // A null shape is an Engine::ArgumentError: a striker always has one.
        void SetShape(std::unique_ptr<TStrikerShape> shape);

        // True while the component is enabled.
        bool CanUpdate() const { return m_CanUpdate; }
        // Self is the striker's object; target is the object of the nearest character on it or above it.
        const Common::Args& Args() const { return m_Args; }

        // Starts the shape at the section's pose and the trail with the character and the skill;
        // nothing when the section resolves to no object.
        void OnBegin(Characters::Character* character, const std::shared_ptr<Skill>& skill);
        // What the shape swept since its last pose, or EMPTY while disabled or without a section. The
        // list is the striker's own, reused by every call: it holds until this striker's next update.
        const std::vector<StrikeOutput>& OnUpdate(int32_t predictions);
        // Stops the shape (with a section) and always the trail, so that no ribbon outlives its strike.
        void OnStop();

        Melee::Trail& Trail() { return m_Trail; }
        const Melee::Trail& Trail() const { return m_Trail; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Awake() override;
        void OnEnable() override;
        void OnDisable() override;
        void LateUpdate() override;

    private:
        const Engine::Transform* ResolveSection() const;

        Engine::IdString m_ID{DEFAULT_ID};
        int32_t m_LayerMask = -1;
        Common::PropertyGetGameObject m_Section;
        std::unique_ptr<TStrikerShape> m_Shape;
        Melee::Trail m_Trail;

        Common::Args m_Args;
        std::vector<StrikeOutput> m_Outputs;
        bool m_CanUpdate = false;
    };
}
