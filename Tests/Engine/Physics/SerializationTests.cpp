/*
 * Checks that physics components survive the trip through JSON, first one component at a time and
 * then through the scene loader. The single-component tests write and read fields by their stored
 * names, including omitted and refused values. The scene test loads a document with colliders and
 * then asks the physics world for them, which shows that loaded shapes take part in queries with
 * their stored sizes and positions.
 */
#include "Tests/Engine/Physics/PhysicsFixture.h"

#include "Engine/Core/Errors.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace Engine::Testing
{
    TEST(PhysicsSerialization, CollidersStoreAndReadTheirFieldsByName)
    {
        CapsuleCollider capsule;
        capsule.SetIsTrigger(true);
        capsule.SetCenter({1, 2, 3});
        capsule.SetRadius(0.25f);
        capsule.SetHeight(3.0f);
        capsule.SetDirection(CapsuleCollider::DIRECTION_Z);
        const nlohmann::json stored = ToJson(capsule);
        EXPECT_EQ(stored["m_IsTrigger"], true);
        // Exact comparison with a double works because 0.25 has an exact binary form; a radius
        // such as 0.1f would not equal 0.1 here.
        EXPECT_EQ(stored["m_Radius"], 0.25);
        EXPECT_EQ(stored["m_Height"], 3.0);
        // The direction is stored as a number, so the values of the DIRECTION_ constants are part
        // of the file format.
        EXPECT_EQ(stored["m_Direction"], 2);
        EXPECT_EQ(stored["m_Center"]["y"], 2.0);

        CapsuleCollider read;
        FromJson(stored, read);
        EXPECT_TRUE(read.IsTrigger());
        EXPECT_EQ(read.Center(), glm::vec3(1, 2, 3));
        EXPECT_EQ(read.Radius(), 0.25f);
        EXPECT_EQ(read.Height(), 3.0f);
        EXPECT_EQ(read.Direction(), CapsuleCollider::DIRECTION_Z);

        BoxCollider2D box;
        FromJson(nlohmann::json{{"m_Offset", {{"x", 1}, {"y", -1}}}, {"m_Size", {{"x", 4}, {"y", 2}}}, {"m_IsTrigger", true}}, box);
        EXPECT_EQ(box.Offset(), glm::vec2(1, -1));
        EXPECT_EQ(box.Size(), glm::vec2(4, 2));
        EXPECT_TRUE(box.IsTrigger());
        EXPECT_EQ(ToJson(box)["m_Size"]["x"], 4.0);

        SphereCollider sphere;
        FromJson(nlohmann::json::object(), sphere);
        EXPECT_EQ(sphere.Radius(), 0.5f) << "an omitted field keeps its default";
    }

    TEST(PhysicsSerialization, ACapsuleDirectionOutsideXYZIsRefusedWithItsField)
    {
        CapsuleCollider capsule;
        try
        {
            // The third argument names the source of the data. It must reach the error message
            // along with the field name, so that a bad value can be found in its file.
            FromJson(nlohmann::json{{"m_Direction", 3}}, capsule, "Scenes/Arena.json");
            FAIL() << "expected a SerializationError";
        }
        catch (const SerializationError& error)
        {
            EXPECT_NE(std::string(error.what()).find("Scenes/Arena.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("m_Direction"), std::string::npos) << error.what();
        }
        // The refused value 3 must not be stored, so the capsule keeps its default direction. The
        // setter called directly reports a bad value with a different exception type.
        EXPECT_EQ(capsule.Direction(), CapsuleCollider::DIRECTION_Y);
        EXPECT_THROW(capsule.SetDirection(-1), ArgumentOutOfRange);
    }

    TEST(PhysicsSerialization, SceneFilesMakeCollidersThatQueriesSeeWithTheirStoredFields)
    {
        // Called twice to require that repeated registration does no harm, since several tests in
        // one process may each need the types.
        RegisterPhysicsTypes();
        RegisterPhysicsTypes();
        Scene scene;
        // The macro must expand to a string literal, because it is joined to "/Content" at compile
        // time.
        AssetDatabase assets(VELTRANE_SOURCE_DIR "/Content");
        const nlohmann::json document = nlohmann::json::parse(R"({
            "m_Objects": [
                {"m_Name": "Zone", "m_Components": [{"$type": "SphereCollider", "m_Radius": 2, "m_IsTrigger": true}]},
                {"m_Name": "Wall", "m_Position": {"x": 10, "y": 0, "z": 0},
                 "m_Components": [{"$type": "BoxCollider", "m_Size": {"x": 1, "y": 4, "z": 4}}, {"$type": "Rigidbody"}]}
            ]
        })");
        SceneLoader(scene, assets).Load(document, "Scenes/Test.json");

        PhysicsWorld& world = PhysicsWorld::For(scene);
        std::array<Collider*, 4> results{};
        // The query reaches from x = 3.5 back to 2.0, exactly the surface of the zone with its
        // stored radius of 2. With the default radius of 0.5 it would find nothing. The final true
        // is needed because the zone is a trigger.
        ASSERT_EQ(world.OverlapSphereNonAlloc({3.5f, 0, 0}, 1.5f, results, -1, true), 1);
        EXPECT_EQ(results[0]->GetGameObject().Name(), "Zone");
        EXPECT_TRUE(results[0]->IsTrigger());
        // The wall is 1 wide around x = 10, so its near face is at 9.5, which the query just
        // touches from 9 with radius 0.5.
        ASSERT_EQ(world.OverlapSphereNonAlloc({9, 0, 0}, 0.5f, results), 1);
        EXPECT_EQ(results[0]->GetGameObject().Name(), "Wall");
        // The wall's second component must have been made as well, not just the first in its list.
        EXPECT_NE(results[0]->GetGameObject().GetComponent<Rigidbody>(), nullptr);
    }
}
