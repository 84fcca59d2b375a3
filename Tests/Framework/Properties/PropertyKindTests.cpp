/*
 * Exercises property kinds, interchangeable objects that resolve a value from an Args context
 * naming a self and a target. The fixture builds one scene of four objects, and the tests ask
 * properties for values with the full context, with one object filling both roles, or with nobody.
 * Missing or destroyed sources are expected to give null, a zero vector, an identity rotation or
 * an empty Location instead of an error. The setters tested here are the none kinds, which accept
 * a value and keep nothing.
 */
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetColor.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Properties/PropertyGetRotation.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Framework/Properties/PropertySetters.h"
#include "Framework/Properties/RegisterProperties.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Common/Marker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime::Common;
    using Engine::GameObject;
    using Engine::Vector3;

    // Compares by component with a small tolerance, because vectors that pass through a rotation
    // pick up rounding errors that an exact comparison would reject.
    void ExpectNear(const Vector3& actual, const Vector3& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    // Gives every test a fresh scene in which the hero is self and the foe is target. The player
    // and the bystander stay outside the context, so a kind that returns one of them must have got
    // it some other way.
    class PropertyKindTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // SetUp runs before every test, so registration has to tolerate being repeated within
            // one process.
            RegisterProperties();
            m_Player.SetTag(PLAYER_TAG);
            m_Hero.GetTransform().SetPosition({1, 0, 0});
            // Seen from the hero at (1, 0, 0), the foe lies at (0, 2, 4). The height difference is
            // what separates the horizontal from the all-axes track cases further down.
            m_Foe.GetTransform().SetPosition({1, 2, 4});
            // Turned by 90 degrees, the foe faces +X while the hero still faces +Z, so the two
            // forward directions can't be confused.
            m_Foe.GetTransform().SetRotation(Engine::Math::Euler(0, 90, 0));
        }

        // The scene must stay the first member: the references below are initialised from it, and
        // members are initialised in declaration order.
        Engine::Scene m_Scene;
        GameObject& m_Hero = m_Scene.CreateGameObject("Hero");
        GameObject& m_Foe = m_Scene.CreateGameObject("Foe");
        GameObject& m_Player = m_Scene.CreateGameObject("Me");
        GameObject& m_Bystander = m_Scene.CreateGameObject("Bystander");
        // Self comes first, then target. This has to follow m_Hero and m_Foe, whose addresses it
        // takes.
        Args m_Args{&m_Hero, &m_Foe};
    };

    TEST_F(PropertyKindTest, ObjectKindsResolveWithTheContextOrWithOneObjectAsSelfAndTarget)
    {
        struct Case
        {
            PropertyGetGameObject Property;
            std::string Label;
            // The expected object when self is the hero and target is the foe.
            GameObject* WithArgs;
            GameObject* WithObject; // resolved with the bystander
        };
        std::vector<Case> cases;
        cases.push_back({GetGameObjectNone::Create(), "(none)", nullptr, nullptr});
        cases.push_back({GetGameObjectSelf::Create(), "Self", &m_Hero, &m_Bystander});
        cases.push_back({GetGameObjectTarget::Create(), "Target", &m_Foe, &m_Bystander});
        cases.push_back({GetGameObjectPlayer::Create(), "Player", &m_Player, &m_Player});
        cases.push_back({GetGameObjectInstance::Create(&m_Foe), "Foe", &m_Foe, &m_Foe});
        // An instance kind created without an object behaves like the none kind, in its label as
        // well as its value.
        cases.push_back({GetGameObjectInstance::Create(), "(none)", nullptr, nullptr});
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.Property.String(), c.Label);
            EXPECT_EQ(c.Property.Get(m_Args), c.WithArgs) << c.Label;
            // Passing a bare object makes it both self and target, so those two kinds return the
            // bystander while the player and instance kinds ignore it.
            EXPECT_EQ(c.Property.Get(&m_Bystander), c.WithObject) << c.Label;
        }
        EXPECT_EQ(PropertyGetGameObject().String(), "(none)") << "the default kind";
    }

    // A property or a context may outlive the object it refers to. Both are set up while the
    // object exists and read after it is destroyed, and must then answer null instead of the old
    // pointer.
    TEST_F(PropertyKindTest, ObjectKindsReadDestroyedObjectsAsNone)
    {
        GameObject& doomed = m_Scene.CreateGameObject("Doomed");
        const PropertyGetGameObject instance = GetGameObjectInstance::Create(&doomed);
        // With one object given, self and target are both the doomed object.
        const Args args(&doomed);
        Engine::Object::Destroy(&doomed);
        EXPECT_EQ(instance.Get(m_Args), nullptr);
        EXPECT_EQ(instance.String(), "(none)");
        EXPECT_EQ(GetGameObjectSelf::Create().Get(args), nullptr);
        // Reading a position through a destroyed self falls back to the zero vector.
        EXPECT_EQ(GetPositionSelf::Create().Get(args), Engine::Math::Zero());
    }

    TEST_F(PropertyKindTest, PlayerIsFoundInTheCurrentSceneWhenTheContextHasNoObject)
    {
        // The empty context offers no object from which to reach a scene, yet the player is still
        // found by its tag.
        EXPECT_EQ(GetGameObjectPlayer::Create().Get(Args()), &m_Player);
        // With the tag gone no object qualifies, even though the context still holds two live
        // objects. The tag is looked up again at each Get.
        m_Player.SetTag("Untagged");
        EXPECT_EQ(GetGameObjectPlayer::Create().Get(m_Args), nullptr);
    }

    TEST_F(PropertyKindTest, ConstantKindsAnswerTheirValueAndShowItAsTheirLabel)
    {
        struct Case
        {
            std::string Label;
            std::string Expected;
        };
        // Numbers appear in their short form: no trailing zeros, and an exponent for 1e-7. A
        // rotation shows its Euler angles, not the quaternion it resolves to.
        const std::vector<Case> labels = {
            {PropertyGetDecimal().String(), "0"},
            {GetDecimalConstant::Create(2.5).String(), "2.5"},
            {GetDecimalConstant::Create(1e-7).String(), "1e-07"},
            {PropertyGetBool().String(), "True"},
            {GetBoolFalse::Create().String(), "False"},
            {GetStringString::Create("Duel").String(), "Duel"},
            {GetStringTextArea::Create("a\nb").String(), "a\nb"},
            {PropertyGetDirection(Engine::Math::Back()).String(), "(0, 0, -1)"},
            {PropertyGetPosition(Vector3{1.5f, 0, 2}).String(), "(1.5, 0, 2)"},
            {PropertyGetRotation(Vector3{0, 90, 0}).String(), "(0, 90, 0)"},
            {PropertyGetColor().String(), "RGBA(1, 1, 1, 1)"},
        };
        for (const Case& c : labels) EXPECT_EQ(c.Label, c.Expected);

        EXPECT_EQ(PropertyGetDecimal().Get(m_Args), 0.0);
        EXPECT_EQ(GetDecimalConstant::Create(2.5).Get(&m_Hero), 2.5);
        EXPECT_TRUE(PropertyGetBool().Get(m_Args));
        EXPECT_FALSE(GetBoolFalse::Create().Get(m_Args));
        EXPECT_EQ(GetStringTextArea::Create("a\nb").Get(m_Args), "a\nb");
        EXPECT_EQ(PropertyGetDirection(Engine::Math::Back()).Get(m_Args), Engine::Math::Back());
        // The property is built from angles in degrees but answers with the quaternion made from
        // them.
        EXPECT_EQ(PropertyGetRotation(Vector3{0, 90, 0}).Get(m_Args), Engine::Math::Euler(0, 90, 0));
        EXPECT_EQ(PropertyGetColor().Get(m_Args), (Engine::Color{1, 1, 1, 1}));
    }

    TEST_F(PropertyKindTest, SelfAndTargetKindsReadTheObjectsAsTheyAreNow)
    {
        struct Case
        {
            std::string Name;
            // Wraps the different property types, which answer positions or directions, behind one
            // signature so that a single loop can check them.
            std::function<Vector3(const Args&)> Get;
            Vector3 WithArgs;
            Vector3 WithFoe;
        };
        // In the last column the foe is both self and target, so the self kinds give the foe's
        // values too. The "nobody" row ignores its argument and resolves with an empty context.
        const std::vector<Case> cases = {
            {"self position", [](const Args& a) { return GetPositionSelf::Create().Get(a); }, {1, 0, 0}, {1, 2, 4}},
            {"target position", [](const Args& a) { return GetPositionTarget::Create().Get(a); }, {1, 2, 4}, {1, 2, 4}},
            {"self forward", [](const Args& a) { return GetDirectionSelfForward::Create().Get(a); }, {0, 0, 1}, {1, 0, 0}},
            {"target forward", [](const Args& a) { return GetDirectionTargetForward::Create().Get(a); }, {1, 0, 0}, {1, 0, 0}},
            {"nobody", [](const Args&) { return GetPositionSelf::Create().Get(Args()); }, {0, 0, 0}, {0, 0, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            ExpectNear(c.Get(m_Args), c.WithArgs);
            ExpectNear(c.Get(Args(&m_Foe)), c.WithFoe);
        }
        // The context holds objects and not copies of their transforms, so the same m_Args must
        // now give the new position.
        m_Hero.GetTransform().SetPosition({5, 5, 5});
        EXPECT_EQ(GetPositionSelf::Create().Get(m_Args), (Vector3{5, 5, 5}));
        EXPECT_EQ(GetRotationTarget::Create().Get(m_Args), m_Foe.GetTransform().Rotation());
        // Without a self, the rotation falls back to identity, which is still a usable rotation.
        EXPECT_EQ(GetRotationSelf::Create().Get(Args()), Engine::Math::Identity());
    }

    TEST_F(PropertyKindTest, AssetKindsAnswerTheirAssetAndShowItsName)
    {
        // The property is declared for textures in general, and must hand back this very render
        // texture, not a copy.
        auto render = std::make_shared<RenderTexture>("Feed");
        const PropertyGetTexture texture = GetTextureInstance::Create(render);
        EXPECT_EQ(texture.Get(m_Args), render);
        EXPECT_EQ(texture.String(), "Feed");
        EXPECT_EQ(GetTextureInstance::Create().String(), "(none)");
        EXPECT_EQ(PropertyGetSprite().Get(m_Args), nullptr);
        EXPECT_EQ(PropertyGetSprite().String(), "(none)");
        auto clip = std::make_shared<AudioClip>("Clang");
        EXPECT_EQ(GetAudioClip::Create(clip).Get(&m_Hero), clip);
        // The none kind for animations resolves to a null asset, as the default sprite property
        // does above.
        EXPECT_EQ(GetAnimationNone::Create().Get(m_Args), nullptr);
        EXPECT_EQ(GetMaterialInstance::Create(std::make_shared<Material>("Steel")).String(), "Steel");
    }

    TEST_F(PropertyKindTest, LocationKindsBuildAPositionARotationOrBothFromTheirSources)
    {
        Marker& marker = m_Bystander.AddComponent<Marker>();
        m_Bystander.GetTransform().SetPosition({0, 0, 10});
        // The bystander isn't rotated, so the offset adds directly: z = 10 + 1 = 11, as expected
        // from the marker kind below.
        marker.SetOffset({0, 0, 1});

        const Location none = PropertyGetLocation().Get(m_Args);
        EXPECT_TRUE(none.IsEmpty());

        // A position source alone leaves the rotation unset, which is different from setting it to
        // identity.
        const Location position = GetLocationPosition::Create(GetPositionTarget::Create()).Get(m_Args);
        EXPECT_EQ(position.Position(), (Vector3{1, 2, 4}));
        EXPECT_FALSE(position.HasRotation());

        // The two halves come from different objects, the position from self and the rotation from
        // target.
        const Location both =
            GetLocationPositionRotation::Create(GetPositionSelf::Create(), GetRotationTarget::Create()).Get(m_Args);
        EXPECT_EQ(both.Position(), (Vector3{1, 0, 0}));
        EXPECT_EQ(both.Rotation(), m_Foe.GetTransform().Rotation());

        const PropertyGetLocation fromMarker = GetLocationMarker::Create(GetGameObjectInstance::Create(&m_Bystander));
        // The label is that of the object source, not the name of the kind.
        EXPECT_EQ(fromMarker.String(), "Bystander");
        // An assertion, because the next line dereferences the optional position.
        ASSERT_TRUE(fromMarker.Get(m_Args).HasPosition());
        ExpectNear(*fromMarker.Get(m_Args).Position(), {0, 0, 11});
        EXPECT_TRUE(GetLocationMarker::Create(GetGameObjectSelf::Create()).Get(m_Args).IsEmpty()) << "self has no marker";
    }

    // A track kind from the context's self to its target, as a subsystem writes one.
    class SelfToTarget : public TGetLocationTrack
    {
    public:
        std::string String() const override { return "Self to Target"; }

    protected:
        // Either end may be null, as the "no target" case below shows. The base class then answers
        // an empty Location.
        GameObject* From(const Args& args) const override { return args.Self(); }
        GameObject* To(const Args& args) const override { return args.Target(); }
    };

    // The track kind walks from self towards target, stops the given distance before it and can
    // turn to face it. Horizontal tracking drops the height difference and keeps self's own
    // height: from (1, 0, 0) towards (1, 2, 4) the direction is (0, 0, 1), and stopping 1 short of
    // (1, 0, 4) gives (1, 0, 3).
    TEST_F(PropertyKindTest, TrackLocationsStopShortOfTheTargetAndFaceIt)
    {
        struct Case
        {
            std::string Name;
            float Distance;
            TrackAxes Axes;
            bool Rotate;
            Args Context;
            Location Expected;
        };
        // The full offset (0, 2, 4) has length sqrt(4 + 16), about 4.472, so slope is the unit
        // vector (0, 0.447, 0.894). Stopping 1 short of the foe gives about (1, 1.553, 3.106).
        const float root = std::sqrt(20.0f);
        const Vector3 slope{0, 2 / root, 4 / root};
        // In "same object" both ends coincide and there is no direction to follow. The position is
        // then the object's own, with neither the distance nor a rotation applied. "no target"
        // passes an explicit null, unlike the single-argument context, which would reuse the hero
        // as target.
        const std::vector<Case> cases = {
            {"horizontal", 1, TrackAxes::Horizontal, true, m_Args, Location(Vector3{1, 0, 3}, Engine::Math::Identity())},
            {"all axes", 1, TrackAxes::All, true, m_Args,
             Location(Vector3{1, 2, 4} - slope, Engine::Math::LookRotation(slope, Engine::Math::Up()))},
            {"no rotation", 0, TrackAxes::Horizontal, false, m_Args, Location(Vector3{1, 0, 4})},
            {"same object", 1, TrackAxes::Horizontal, true, Args(&m_Hero), Location(Vector3{1, 0, 0})},
            {"no target", 1, TrackAxes::Horizontal, true, Args(&m_Hero, nullptr), Location()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            SelfToTarget kind;
            kind.SetDistance(c.Distance);
            kind.SetAxes(c.Axes);
            kind.SetRotateTowards(c.Rotate);
            const Location location = kind.Get(c.Context);
            // These two are assertions because the checks after them dereference both optionals.
            ASSERT_EQ(location.HasPosition(), c.Expected.HasPosition());
            ASSERT_EQ(location.HasRotation(), c.Expected.HasRotation());
            if (location.HasPosition()) ExpectNear(*location.Position(), *c.Expected.Position());
            if (location.HasRotation())
            {
                // Rotations are compared by the angle between them, not component by component,
                // and with a wider tolerance than positions.
                EXPECT_NEAR(Engine::Math::Angle(*location.Rotation(), *c.Expected.Rotation()), 0.0f, 1e-3f);
            }
        }
    }

    TEST_F(PropertyKindTest, SetterNoneKindsStoreNothingAndReadBackNone)
    {
        struct Case
        {
            std::string Label;
            // Creates a setter, writes a real value through it and reports whether reading it back
            // gives that type's empty value.
            std::function<bool()> WriteThenReadIsNone;
        };
        auto sprite = std::make_shared<Sprite>("Coin");
        // The lambdas capture by reference, so they must run while this scope is alive. It also
        // means that they add nothing to the sprite's use count, which is checked at the end.
        const std::vector<Case> cases = {
            {PropertySetNumber().String(), [&] { PropertySetNumber p; p.Set(3.0, m_Args); return p.Get(m_Args) == 0.0; }},
            {PropertySetBool().String(), [&] { PropertySetBool p; p.Set(true, m_Args); return !p.Get(m_Args); }},
            {PropertySetString().String(), [&] { PropertySetString p; p.Set("x", m_Args); return p.Get(m_Args).empty(); }},
            {PropertySetColor().String(),
             [&] { PropertySetColor p; p.Set({1, 1, 1, 1}, m_Args); return p.Get(m_Args) == Engine::Color{}; }},
            {PropertySetGameObject().String(),
             [&] { PropertySetGameObject p; p.Set(&m_Hero, &m_Hero); return p.Get(&m_Hero) == nullptr; }},
            {PropertySetSprite().String(), [&] { PropertySetSprite p; p.Set(sprite, m_Args); return p.Get(m_Args) == nullptr; }},
            {PropertySetTexture().String(), [&] { PropertySetTexture p; p.Set(nullptr, m_Args); return p.Get(m_Args) == nullptr; }},
            {PropertySetVector3().String(),
             [&] { PropertySetVector3 p; p.Set({1, 2, 3}, m_Args); return p.Get(m_Args) == Engine::Math::Zero(); }},
            {SetPositionNone::Create().String(),
             [&] { auto p = SetPositionNone::Create(); p.Set({1, 2, 3}, m_Args); return p.Get(m_Args) == Engine::Math::Zero(); }},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.Label, "(none)");
            EXPECT_TRUE(c.WriteThenReadIsNone());
        }
        // The count would be 2 or more if a setter had stored the pointer. Only the local variable
        // may still own the sprite.
        EXPECT_EQ(sprite.use_count(), 1) << "nothing kept the sprite";
    }
}
