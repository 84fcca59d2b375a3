/*
 * Exercises the cloning of object hierarchies and the pooling of clones per template. Probe types
 * are registered before each test, because a clone carries over only registered components, and
 * their Serialize methods supply the fields that get copied. The cloning tests look at copied
 * values, at where references point afterwards and at what a failed copy leaves behind. The pool
 * tests pick clones of a template, let them return through elapsed game time or deactivation, and
 * read the counts kept for that template.
 */
#include "Tests/Framework/Services/PlatformFixture.h"

#include "Framework/Services/ObjectClone.h"
#include "Framework/Services/PoolManager.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Asset.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    namespace
    {
        // Empty because only its registered type name and its identity matter: the JSON file needs
        // just a "$type", and copies are compared by pointer.
        class ProbeAsset : public Engine::Asset
        {
        };

        // A registered component with a plain field and a reference to an object.
        class CloneProbe : public Engine::Component
        {
        public:
            int32_t m_Value = 0;
            // One probe points this inside the cloned hierarchy and the other outside it, so both
            // treatments of a reference are covered.
            Engine::Ref<Engine::GameObject> m_Other;
            // Refers to a component instead of an object; the child's probe points it at the
            // root's probe, so the reference runs up the hierarchy.
            Engine::Ref<CloneProbe> m_Peer;

            void Serialize(Engine::Archive& ar) override
            {
                ar("m_Value", m_Value);
                ar("m_Other", m_Other);
                ar("m_Peer", m_Peer);
            }
        };

        class AssetProbe : public Engine::Component
        {
        public:
            std::shared_ptr<ProbeAsset> m_Asset;

            // The key given here becomes the last part of the path reported when this field cannot
            // be copied.
            void Serialize(Engine::Archive& ar) override { ar("m_Asset", m_Asset); }
        };

        // Not registered, so clones leave it out.
        class Unlisted : public Engine::Component
        {
        };

        // A plain struct, neither component nor asset, so the copying of an asset reference can be
        // tested without any scene objects.
        struct AssetValue
        {
            std::shared_ptr<ProbeAsset> m_Asset;

            void Serialize(Engine::Archive& ar) { ar("m_Asset", m_Asset); }
        };

        // SetUp calls this for every test, so when several tests share a process the registry is
        // given the same types under the same names again.
        void RegisterProbes()
        {
            auto& registry = Engine::TypeRegistry::Instance();
            registry.Register<CloneProbe, Engine::Component>("PlatformTestCloneProbe");
            registry.Register<AssetProbe, Engine::Component>("PlatformTestAssetProbe");
            registry.Register<ProbeAsset, Engine::Asset>("PlatformTestProbeAsset");
        }

        class PoolManagerTest : public PlatformTest
        {
        protected:
            void SetUp() override { RegisterProbes(); }

            // "Spark" (tag "Effect", layer 3, at (1, 2, 3)) with an inactive child "Glow".
            Engine::GameObject& MakeSpark()
            {
                Engine::GameObject& spark = m_Scene.CreateGameObject("Spark");
                spark.SetTag("Effect");
                spark.SetLayer(3);
                spark.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
                spark.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
                Engine::GameObject& glow = m_Scene.CreateGameObject("Glow", &spark);
                glow.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                glow.SetActive(false);
                return spark;
            }

            // Counts top-level objects only: Spark adds one and its child Glow adds none.
            // Comparing the count before and after an action reveals clones left over or removed.
            size_t RootCount() const { return m_Scene.Roots().size(); }
        };
    }

    TEST_F(PoolManagerTest, ACloneCopiesTheHierarchyAndRegisteredComponentsAndPointsInsideReferencesAtItself)
    {
        // Stands outside Spark's hierarchy, as the goal of a reference that cloning must leave
        // alone.
        Engine::GameObject& world = m_Scene.CreateGameObject("World");
        Engine::GameObject& spark = MakeSpark();
        Engine::GameObject& glow = *spark.GetChild(0);
        CloneProbe& rootProbe = spark.AddComponent<CloneProbe>();
        rootProbe.m_Value = 7;
        rootProbe.m_Other = Engine::Ref<Engine::GameObject>(&glow);
        spark.AddComponent<Unlisted>();
        CloneProbe& childProbe = glow.AddComponent<CloneProbe>();
        childProbe.m_Other = Engine::Ref<Engine::GameObject>(&world);
        childProbe.m_Peer = Engine::Ref<CloneProbe>(&rootProbe);
        // Disables the component itself, which is separate from Glow being inactive, so the clone
        // has to carry over both states.
        childProbe.SetEnabled(false);

        Engine::GameObject& clone = CloneObject(spark, true);
        EXPECT_NE(&clone, &spark);
        EXPECT_EQ(clone.Name(), "Spark");
        EXPECT_EQ(clone.Tag(), "Effect");
        EXPECT_EQ(clone.Layer(), 3);
        EXPECT_TRUE(clone.ActiveSelf());
        EXPECT_EQ(clone.GetTransform().Position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(clone.GetTransform().LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
        EXPECT_EQ(clone.GetComponent<Unlisted>(), nullptr) << "unregistered components are left out";
        ASSERT_EQ(clone.ChildCount(), 1u);
        Engine::GameObject& cloneGlow = *clone.GetChild(0);
        EXPECT_FALSE(cloneGlow.ActiveSelf()) << "children keep their own activity";
        EXPECT_EQ(cloneGlow.GetTransform().LocalPosition(), Engine::Vector3(0.0f, 1.0f, 0.0f));

        auto* cloneRootProbe = clone.GetComponent<CloneProbe>();
        auto* cloneChildProbe = cloneGlow.GetComponent<CloneProbe>();
        ASSERT_NE(cloneRootProbe, nullptr);
        ASSERT_NE(cloneChildProbe, nullptr);
        EXPECT_EQ(cloneRootProbe->m_Value, 7);
        // The source field holds the original Glow, so a plain copy of the reference would fail
        // here; it has to be redirected to the matching child of the clone.
        EXPECT_EQ(cloneRootProbe->m_Other.Get(), &cloneGlow) << "a reference inside the hierarchy points at the clone";
        EXPECT_EQ(cloneChildProbe->m_Peer.Get(), cloneRootProbe);
        EXPECT_EQ(cloneChildProbe->m_Other.Get(), &world) << "a reference outside stays";
        EXPECT_FALSE(cloneChildProbe->Enabled());
        EXPECT_EQ(rootProbe.m_Other.Get(), &glow) << "the source is untouched";
    }

    TEST_F(PoolManagerTest, ACloneThatCannotBeCopiedFailsNamingTheFieldAndLeavesNothingBehind)
    {
        Engine::GameObject& spark = MakeSpark();
        // The field that fails sits on the child, so a clone of the root may already exist when
        // the copy breaks off, and that is what must be cleaned up.
        spark.GetChild(0)->AddComponent<AssetProbe>().m_Asset = std::make_shared<ProbeAsset>();
        const size_t roots = RootCount();
        try
        {
            CloneObject(spark, true);
            // FAIL returns from the test and throws no SerializationError, so the handler below
            // does not mistake it for the expected failure.
            FAIL() << "expected a SerializationError";
        }
        catch (const Engine::SerializationError& error)
        {
            EXPECT_EQ(error.File(), "clone of 'Spark'");
            // The path runs through the object names from the root down, then the component's
            // registered name, then the field's key.
            EXPECT_EQ(error.Path(), "/Spark/Glow/PlatformTestAssetProbe/m_Asset");
        }
        // Destroyed objects leave the scene when a frame passes, so the roots are counted only
        // after one.
        Step();
        EXPECT_EQ(RootCount(), roots);
    }

    TEST_F(PoolManagerTest, CopiedAssetReferencesResolveThroughTheCurrentAssetDatabase)
    {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "veltrane-platform-assets";
        std::filesystem::create_directories(root);
        Engine::WriteJsonFile(root / "Probe.json", {{"$type", "PlatformTestProbeAsset"}});
        Engine::AssetDatabase assets(root);
        AssetValue value{assets.Load<ProbeAsset>("Probe.json")};

        EXPECT_THROW(DeepCopy(value), Engine::SerializationError) << "no database to read the path back through";
        {
            // Makes the database current for this block only; leaving the block puts back null, as
            // checked below. Inside it the stored path resolves to the asset already loaded, so
            // the copy shares the pointer and holds no second asset.
            CloneAssetsScope scope(&assets);
            std::unique_ptr<AssetValue> copy = DeepCopy(value);
            EXPECT_EQ(copy->m_Asset, value.m_Asset) << "the same shared asset";
        }
        EXPECT_EQ(CloneAssetsScope::Current(), nullptr);
        // A failed EXPECT does not end the test, so the folder is still removed after a failed
        // comparison.
        std::filesystem::remove_all(root);
    }

    TEST_F(PoolManagerTest, TheFirstPickPrewarmsThePoolAndLaterPicksGrowItByOne)
    {
        Engine::GameObject& spark = MakeSpark();
        spark.AddComponent<CloneProbe>().m_Value = 5;
        PoolManager& pool = PoolManager::Instance();
        EXPECT_EQ(&PoolManager::Instance(), &pool);

        const Engine::Quaternion turn = Engine::Math::Euler(0.0f, 90.0f, 0.0f);
        // The 3 is the number of clones made on the first pick. One of them is handed out, which
        // gives a pool size of 3 with 1 active.
        Engine::GameObject* first = pool.Pick(&spark, {4.0f, 0.0f, 0.0f}, turn, 3, 1.0f);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, &spark);
        EXPECT_TRUE(first->ActiveSelf());
        EXPECT_EQ(first->GetTransform().Position(), Engine::Vector3(4.0f, 0.0f, 0.0f));
        // Compares the angle between the rotations, since two quaternions with opposite signs
        // describe the same turn and rounding rules out exact equality.
        EXPECT_NEAR(Engine::Math::Angle(first->GetTransform().Rotation(), turn), 0.0f, 1e-3f);
        EXPECT_EQ(first->GetComponent<CloneProbe>()->m_Value, 5);
        EXPECT_EQ(pool.PoolSize(&spark), 3u);
        EXPECT_EQ(pool.ActiveCount(&spark), 1u);

        std::vector<Engine::GameObject*> picked{first};
        // Two of these picks take the clones still resting and the third finds none, so the pool
        // grows from 3 to 4 despite the prewarm count being passed again.
        for (int i = 0; i < 3; ++i) picked.push_back(pool.Pick(&spark, {0.0f, 0.0f, 0.0f}, turn, 3, 1.0f));
        EXPECT_EQ(pool.PoolSize(&spark), 4u);
        EXPECT_EQ(pool.ActiveCount(&spark), 4u);
        for (size_t i = 0; i < picked.size(); ++i)
            for (size_t j = i + 1; j < picked.size(); ++j) EXPECT_NE(picked[i], picked[j]);

        // Each pick writes one line with the clone's number in its pool, so the clone added by
        // growth appears as #3. The exact comparison also shows that prewarming writes no "Pool"
        // line.
        std::vector<std::string> lines;
        for (const Engine::SceneRecord& record : m_Scene.Records())
            if (record.Category == "Pool") lines.push_back(record.Text);
        EXPECT_EQ(lines, (std::vector<std::string>{"Pick 'Spark' #0 at (4, 0, 0)", "Pick 'Spark' #1 at (0, 0, 0)",
                                                   "Pick 'Spark' #2 at (0, 0, 0)", "Pick 'Spark' #3 at (0, 0, 0)"}));
        EXPECT_EQ(pool.Pick(nullptr, {}, turn, 3, 1.0f), nullptr);
    }

    TEST_F(PoolManagerTest, APickedCloneGoesBackAfterItsLifetimeOfGameTime)
    {
        struct Case
        {
            const char* Name;
            float Duration;
            float TimeScale;
            // Frames after which it is back; 0 for never.
            int BackAfter;
        };
        // A frame lasts 1/64 second, so half a second takes 0.5 × 64 = 32 frames. At half speed a
        // frame adds only 1/128 second of game time, which makes 64. A duration of zero or less
        // means the clone is never taken back.
        const std::vector<Case> cases = {
            {"half a second", 0.5f, 1.0f, 32},
            {"half a second at half speed", 0.5f, 0.5f, 64},
            {"no lifetime", 0.0f, 1.0f, 0},
            {"negative lifetime", -1.0f, 1.0f, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Each case gets its own template in the same scene. Counts are kept per template, so
            // clones from earlier cases do not show up in this one's pool size.
            Engine::GameObject& spark = MakeSpark();
            Engine::Time::SetTimeScale(c.TimeScale);
            PoolManager& pool = PoolManager::Instance();
            Engine::GameObject* clone = pool.Pick(&spark, {}, Engine::Math::Identity(), 1, c.Duration);
            // Clones without a lifetime are watched for 100 frames, longer than the 64 of the
            // slowest timed case.
            const int frames = c.BackAfter > 0 ? c.BackAfter : 100;
            // Stops one frame short to pin the return to an exact frame: in the first case the
            // clone is active after 31 frames and back after 32.
            Step(frames - 1);
            EXPECT_TRUE(clone->ActiveSelf());
            Step();
            EXPECT_EQ(clone->ActiveSelf(), c.BackAfter == 0);
            if (c.BackAfter > 0)
            {
                EXPECT_EQ(pool.Pick(&spark, {}, Engine::Math::Identity(), 1, c.Duration), clone) << "a returned clone is picked again";
                EXPECT_EQ(pool.PoolSize(&spark), 1u);
            }
            Engine::Time::SetTimeScale(1.0f);
        }
    }

    TEST_F(PoolManagerTest, ACloneDeactivatedByHandIsBackAndADestroyedTemplateTakesItsClones)
    {
        Engine::GameObject& spark = MakeSpark();
        PoolManager& pool = PoolManager::Instance();
        Engine::GameObject* clone = pool.Pick(&spark, {}, Engine::Math::Identity(), 2, 0.0f);
        clone->SetActive(false);
        // The count drops without any call to the pool, so a clone's inactivity is enough to make
        // it available again.
        EXPECT_EQ(pool.ActiveCount(&spark), 0u);
        // Both clones are resting here, and the one picked earlier is chosen again.
        EXPECT_EQ(pool.Pick(&spark, {}, Engine::Math::Identity(), 2, 0.0f), clone);

        // A Ref reads as null once its object is gone, whereas the raw pointer would dangle after
        // the steps below.
        Engine::Ref<Engine::GameObject> kept(clone);
        const size_t roots = RootCount();
        Engine::Object::Destroy(&spark);
        Step(2);
        EXPECT_TRUE(kept.IsNull());
        // Clones are top-level objects like their template, so one template and two prewarmed
        // clones account for the 3.
        EXPECT_EQ(RootCount(), roots - 3) << "the template and both clones are gone";
    }
}
