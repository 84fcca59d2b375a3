#pragma once

#include "Engine/Physics/Geometry.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace Engine
{
    class Collider;
    class Collider2D;

    struct RaycastHit
    {
        glm::vec3 Point{0.0f};
        glm::vec3 Normal{0.0f};
        float Distance = 0.0f;
        Engine::Collider* Collider = nullptr;
    };

    // The physics of one scene: the registered colliders, overlap and ray queries, and the step that
    // raises enter callbacks. Nothing moves; a collider's world shape (3D or 2D) is computed again only
    // once its settings or its transform chain changed (their stamps), at the step or at the query that
    // needs it. Queries and the step's pair search skip colliders whose bounds are apart from the
    // query's (the step sorts and sweeps them along x) before the exact tests, which answer what
    // testing every collider would.
    //
    // Queries see enabled colliders on active objects whose layer bit (1 << layer) is in the mask
    // (-1 is every layer), and skip triggers unless asked. They answer colliders in registration
    // order, which is the order their OnEnable ran (a collider enabled again goes to the end).
    // Touching counts as overlapping.
    class PhysicsWorld final : public SceneSystem
    {
    public:
        // The scene's world, made on first use and stepped as one of the scene's systems (the scene
        // knows nothing of physics). A world outlives its scene, empty once the scene has disabled
        // every collider; a later scene at the same address takes it over.
        static PhysicsWorld& For(Scene& scene);
        // Made by the scene, which owns it (Scene::Service).
        explicit PhysicsWorld(Scene& scene);

        PhysicsWorld(const PhysicsWorld&) = delete;
        PhysicsWorld& operator=(const PhysicsWorld&) = delete;
        ~PhysicsWorld() override;

        // Writes at most results.size() colliders into results and answers how many; never allocates.
        int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                  int32_t layerMask = -1, bool includeTriggers = false) const;
        // The capsule whose end spheres are centred on point0 and point1.
        int OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                   std::span<Collider*> results, int32_t layerMask = -1,
                                   bool includeTriggers = false) const;

        // The nearest collider along the ray within maxDistance (inclusive); equal distances go to the
        // earlier registered. The direction need not be unit length; a zero or non-finite direction
        // hits nothing. A ray that starts inside a collider hits it at distance 0, at the origin, with
        // the normal facing back along the ray. On a miss `hit` is reset and the answer is false.
        bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                     float maxDistance = std::numeric_limits<float>::infinity(), int32_t layerMask = -1,
                     bool includeTriggers = false) const;

        // The physics step, run by the scene after time advances: raises the enter callbacks of the
        // pairs that touch now and did not at the previous step (3D first, then 2D).
        void EarlyUpdate() override;
        SystemPhase Phase() const override { return SystemPhase::Physics; }

        // Colliders call these from OnEnable and OnDisable.
        void Register(Collider& collider);
        void Unregister(Collider& collider);
        void Register(Collider2D& collider);
        void Unregister(Collider2D& collider);

    private:
        // The registered colliders of one kind (3D or 2D), their cached shapes and the pairs of the
        // step.
        template <class TCollider, class TShape>
        struct Contacts
        {
            using BoundsType = decltype(Geometry::BoundsOf(std::declval<const TShape&>()));

            // Handles, not pointers: an object freed without disabling its collider must not leave
            // the world pointing at it, and a pair's identity must not pass to a collider that reuses
            // a freed address.
            struct Pair
            {
                Ref<TCollider> A;
                Ref<TCollider> B;
            };

            // What the world keeps of a registered collider, index for index with the registrations:
            // its world shape and bounds as of its collider's stamp.
            struct Body
            {
                TCollider* Raw = nullptr;
                // 0 until the shape is first computed; collider stamps start at 1.
                uint64_t Stamp = 0;
                TShape Shape;
                BoundsType Bounds;
            };

            // Every vector is reused from step to step, so a steady scene steps without allocating.
            std::vector<Ref<TCollider>> Registered;
            // A cache read by the const queries: refreshing a shape changes no answer.
            mutable std::vector<Body> Bodies;
            // The last stamp given when every body was last found up to date: while no later stamp
            // has been given, nothing needs checking.
            mutable uint64_t FreshAt = 0;
            // Pairs touching at the previous step, each ordered by owner and the list sorted.
            std::vector<Pair> Touching;
            std::vector<Pair> Current;
            std::vector<Pair> Entered;
            // The step's broadphase: the live bodies (body indices), their bounds in order of lowest
            // x, and the pairs found (live indices, lower first).
            struct Extent
            {
                BoundsType Bounds;
                uint32_t Live = 0;
            };
            std::vector<uint32_t> LiveBodies;
            std::vector<Extent> Sweep;
            std::vector<std::pair<uint32_t, uint32_t>> Found;
            // Counts registrations and unregistrations.
            uint64_t Registrations = 0;
            // What the last pair search saw. While no pose or shape has changed since (the transform
            // stamp), no component's activity (the activity stamp) and no registration, the same pairs
            // touch, so the step finds none entered without searching.
            bool Searched = false;
            uint64_t SearchedStamp = 0;
            uint64_t SearchedActivity = 0;
            uint64_t SearchedRegistrations = 0;
        };

        using Contacts3D = Contacts<Collider, Geometry::Shape>;
        using Contacts2D = Contacts<Collider2D, Geometry::Shape2D>;

        int Overlap(const Geometry::Shape& query, std::span<Collider*> results, int32_t layerMask,
                    bool includeTriggers) const;
        void Step3D();
        void Step2D();
        void Dispatch(const Contacts3D::Pair& pair);
        void Dispatch(const Contacts2D::Pair& pair);

        Contacts3D m_Contacts;
        Contacts2D m_Contacts2D;
    };
}
