/*
 * Builds scenes for the striker tests and makes their results easy to compare. A test places
 * targets and a section object, hangs a striker with a chosen shape on it, and keeps a reference
 * to that shape to tune or inspect it while sweeps run. Sweep results are then reduced to object
 * names.
 */
#pragma once

#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Classes/Striker/StrikerCapsule.h"
#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"
#include "Melee/Runtime/Components/Striker.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    // A sphere that notes the pose of every query it runs.
    class RecordingSphere : public StrikerSphere
    {
    public:
        std::vector<Engine::Vector3> Queries;

    protected:
        int Cast(Engine::Scene& scene, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                 int32_t layerMask) override
        {
            // Logged before the base query runs, so a query that hits nothing is counted too. The
            // list grows across updates until the test clears it.
            Queries.push_back(position);
            return StrikerSphere::Cast(scene, position, rotation, layerMask);
        }
    };

    inline Engine::GameObject& Place(Engine::Scene& scene, const std::string& name, const Engine::Vector3& position)
    {
        Engine::GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    // An object at `position` with one sphere collider of `radius` around it.
    inline Engine::GameObject& PlaceTarget(Engine::Scene& scene, const std::string& name,
                                           const Engine::Vector3& position, float radius)
    {
        Engine::GameObject& object = Place(scene, name, position);
        object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
        return object;
    }

    // A striker on its own object with the given shape; answers the shape, owned by the striker.
    template <class TShape>
    TShape& AddStriker(Engine::GameObject& object, Striker*& striker)
    {
        auto shape = std::make_unique<TShape>();
        // Taken before the move below, which empties the pointer; the reference stays valid while
        // the striker keeps this shape.
        TShape& ref = *shape;
        striker = &object.AddComponent<Striker>();
        striker->SetShape(std::move(shape));
        return ref;
    }

    // Order and repeats are kept, so a comparison also checks the order of detection.
    inline std::vector<std::string> Names(const std::vector<StrikeOutput>& outputs)
    {
        std::vector<std::string> names;
        for (const auto& output : outputs) names.push_back(NameOf(output.HitObject()));
        return names;
    }
}
