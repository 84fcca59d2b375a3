/*
 * Checks the striker component around its shape, and the component that lets an object refuse
 * hits. A striker passes begin, update and stop on to its shape only while its section resolves to
 * an object, and it reports nothing while disabled or inactive. The rest covers the context it
 * builds for its properties, the identifier a skill selects it by, how its fields are stored and
 * read back, and its entries in the type registry. Most behaviours are tables of cases, with an
 * arranging function where a case needs its own setup.
 */
#include "Tests/Melee/Striker/StrikerFixture.h"

#include "Melee/Runtime/Classes/Skill/SkillStrike.h"
#include "Melee/Runtime/Components/CanHit.h"

#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Core/Hash.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        using Engine::Vector3;

        class StrikerTest : public MeleeTest
        {
        };

        // A striker that cannot strike answers an empty list instead of failing, whether it is
        // switched off or has no section to sit on.
        TEST_F(StrikerTest, StrikesOnlyWhileEnabledAndWhileItsSectionResolves)
        {
            struct Case
            {
                const char* name;
                std::function<void(Engine::Scene&, Striker&, Engine::GameObject& other)> arrange;
                bool reports;
            };
            const std::vector<Case> cases = {
                {"enabled, on its own object", [](Engine::Scene&, Striker&, Engine::GameObject&) {}, true},
                {"section on another object",
                 [](Engine::Scene&, Striker& s, Engine::GameObject& other) {
                     s.SetSection(Common::GetGameObjectInstance::Create(&other));
                 },
                 true},
                {"disabled", [](Engine::Scene&, Striker& s, Engine::GameObject&) { s.SetEnabled(false); }, false},
                {"object deactivated",
                 [](Engine::Scene&, Striker& s, Engine::GameObject&) { s.GetGameObject().SetActive(false); }, false},
                {"section resolves to nothing",
                 [](Engine::Scene&, Striker& s, Engine::GameObject&) { s.SetSection(Common::GetGameObjectNone::Create()); },
                 false},
                {"section object destroyed",
                 [](Engine::Scene& scene, Striker& s, Engine::GameObject& other) {
                     // The section is bound first and its object destroyed afterwards, so the
                     // striker is left naming something that is gone. That must count as no
                     // section at all.
                     s.SetSection(Common::GetGameObjectInstance::Create(&other));
                     Engine::Object::Destroy(&other);
                     scene.Step(FRAME);
                 },
                 false},
            };
            for (const Case& c : cases)
            {
                Engine::Scene local;
                PlaceTarget(local, "Target", {0, 0, 0}, 0.5f);
                // Offset by 0.25 but still inside the target's radius of 0.5. Both possible
                // sections thus hit the target, and only the reported point tells which one was
                // used.
                Engine::GameObject& other = Place(local, "Hand", {0, 0, 0.25f});
                Engine::GameObject& self = Place(local, "Blade", {0, 0, 0});
                Striker* striker = nullptr;
                AddStriker<StrikerSphere>(self, striker);
                local.Step(FRAME);
                // Runs before OnBegin, so begin, update and stop all meet the arranged state.
                c.arrange(local, *striker, other);

                striker->OnBegin(nullptr, nullptr);
                const std::vector<StrikeOutput> outputs = striker->OnUpdate(1);

                EXPECT_EQ(Names(outputs), c.reports ? std::vector<std::string>{"Target"} : std::vector<std::string>{})
                    << c.name;
                // CanUpdate follows the enabled state alone. With a section that resolves to
                // nothing it is still true, although the update reports no hit.
                EXPECT_EQ(striker->CanUpdate(), striker->IsActiveAndEnabled()) << c.name;
                if (c.reports)
                {
                    // The shape sits on whichever object the section names.
                    const Vector3 expected = striker->Section().Get(striker->Args())->GetTransform().Position();
                    // A resting sphere without an offset reports its own centre, which is the
                    // section's position: z = 0.25 for Hand, the origin for Blade.
                    EXPECT_EQ(outputs[0].Point(), expected) << c.name;
                }
                // Called in every case, so stopping must also work when the striker is disabled or
                // its section is gone.
                striker->OnStop();
            }
        }

        // Both calls look up the section first and return without touching the shape when there is
        // none.
        TEST_F(StrikerTest, WithoutASectionBeginAndStopLeaveTheShapeAlone)
        {
            Engine::GameObject& self = Place(scene, "Blade", {0, 0, 0});
            Striker* striker = nullptr;
            StrikerSphere& shape = AddStriker<StrikerSphere>(self, striker);
            striker->SetSection(Common::GetGameObjectNone::Create());
            striker->OnBegin(nullptr, nullptr);
            EXPECT_FALSE(shape.IsCollecting());

            striker->SetSection(Common::GetGameObjectSelf::Create());
            striker->OnBegin(nullptr, nullptr);
            // The section is taken away between begin and stop, so the stop does not reach the
            // shape.
            striker->SetSection(Common::GetGameObjectNone::Create());
            striker->OnStop();
            // Still collecting: the flag set by the second OnBegin stays until a stop arrives
            // while the section resolves.
            EXPECT_TRUE(shape.IsCollecting());
        }

        TEST_F(StrikerTest, ContextTargetsTheNearestCharacterAboveTheStriker)
        {
            Characters::Character& outer = MakeCharacter("Outer");
            Characters::Character& inner = MakeCharacter("Inner");
            // Nests the characters as Outer, Inner, Hand, so Hand has two above it and the nearer
            // one must win.
            inner.GetGameObject().SetParent(&outer.GetGameObject());
            Engine::GameObject& hand = scene.CreateGameObject("Hand", &inner.GetGameObject());
            Engine::GameObject& loose = scene.CreateGameObject("Loose");

            struct Case
            {
                Engine::GameObject* object;
                const char* target;
            };
            // The search begins at the striker's own object: Outer carries a character and is its
            // own target. Loose has no character on it or above it, which reads as "none".
            const std::vector<Case> cases = {{&hand, "Inner"}, {&outer.GetGameObject(), "Outer"}, {&loose, "none"}};
            for (const Case& c : cases)
            {
                Striker& striker = c.object->AddComponent<Striker>();
                // Self is the object that holds the striker, even when the character found as the
                // target sits higher up.
                EXPECT_EQ(striker.Args().Self(), c.object) << c.object->Name();
                EXPECT_EQ(NameOf(striker.Args().Target()), c.target) << c.object->Name();
            }
        }

        TEST_F(StrikerTest, IdIsTheHashOfItsTextSoTheSkillCanChooseByIt)
        {
            Striker& plain = scene.CreateGameObject("A").AddComponent<Striker>();
            Striker& other = scene.CreateGameObject("B").AddComponent<Striker>();
            EXPECT_EQ(plain.IdText().String(), "striker-id");
            EXPECT_EQ(plain.Id(), static_cast<int32_t>(Engine::Fnv1a32("striker-id")));
            // Identifiers are not unique by default. Two strikers left as they are share the text,
            // so they share the hash, and a skill choosing by it would pick both.
            EXPECT_EQ(plain.Id(), other.Id());

            other.SetId("tail");
            // Setting the text must also renew the hash. The cast keeps the 32 bits of the
            // unsigned hash and reads them as a signed number, so an Id may be negative.
            EXPECT_EQ(other.Id(), static_cast<int32_t>(Engine::Fnv1a32("tail")));
            SkillStrike strike;
            // In this mode the skill compares its own identifier with the striker's: "tail"
            // matches the renamed striker and not the one that kept the default.
            strike.SetUseStrikers(MeleeStrikers::ById);
            strike.SetId("tail");
            EXPECT_FALSE(strike.UseStriker(plain.IdText()));
            EXPECT_TRUE(strike.UseStriker(other.IdText()));
        }

        // Each field is given a value that differs from its default, so a field skipped in either
        // direction shows up. The shape is stored with its type name, which decides what is
        // created on reading.
        TEST_F(StrikerTest, StoredFieldsRoundTripAndANullShapeIsRefused)
        {
            Striker& source = scene.CreateGameObject("A").AddComponent<Striker>();
            source.SetId("fist");
            source.SetLayerMask(5);
            auto capsule = std::make_unique<StrikerCapsule>();
            capsule->SetDirection(StrikerCapsule::Direction::Z);
            capsule->SetHeight(0.75f);
            source.SetShape(std::move(capsule));

            const nlohmann::json stored = Engine::ToJson(source);
            EXPECT_EQ(stored["m_ID"], "fist");
            EXPECT_EQ(stored["m_LayerMask"], 5);
            EXPECT_EQ(stored["m_Section"]["m_Property"]["$type"], "GetGameObjectSelf");
            EXPECT_EQ(stored["m_Shape"]["$type"], "StrikerCapsule");
            EXPECT_EQ(stored["m_Shape"]["m_Direction"], "Z");
            // Compared as a double, so the radius must be written as the short decimal 0.1. The
            // float widened to a double, about 0.1000000015, would not be equal.
            EXPECT_EQ(stored["m_Shape"]["m_Radius"], 0.1);

            // The test has not touched the trail, so these are its defaults.
            EXPECT_EQ(stored["m_Trail"]["m_Quads"], 32);
            EXPECT_EQ(stored["m_Trail"]["m_PointA"]["x"], 0.25);
            EXPECT_EQ(stored["m_Trail"]["m_PointB"]["x"], -0.25);
            // A copy, since the cases further down start again from the unchanged text.
            nlohmann::json withTrail = stored;
            // Replaces the whole trail with two of its fields; the load must accept the absence of
            // the others.
            withTrail["m_Trail"] = {{"m_Quads", 16}, {"m_Length", 1.5}};
            Striker& read = scene.CreateGameObject("B").AddComponent<Striker>();
            Engine::FromJson(withTrail, read, "Arena.json");
            // Only the text is checked in the stored form, so an equal Id shows that the hash is
            // made again on loading.
            EXPECT_EQ(read.Id(), source.Id());
            EXPECT_EQ(read.LayerMask(), 5);
            // A new striker starts with a sphere, so finding a capsule proves that the load
            // replaced the shape. The check for null must be fatal because the pointer is used
            // right after it.
            auto* shape = dynamic_cast<StrikerCapsule*>(&read.Shape());
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->GetDirection(), StrikerCapsule::Direction::Z);
            EXPECT_EQ(shape->Height(), 0.75f);
            EXPECT_EQ(read.Trail().Quads(), 16);
            EXPECT_EQ(read.Trail().Length(), 1.5f);
            EXPECT_EQ(Engine::ToJson(read)["m_Trail"]["m_Quads"], 16) << "the trail is stored again";

            // An empty identifier is given a unique one.
            nlohmann::json unnamed = stored;
            unnamed["m_ID"] = "";
            Striker& first = scene.CreateGameObject("E").AddComponent<Striker>();
            // Both strikers load the very same text, so their different Ids show that the
            // identifier is made anew at each load and not derived from the content.
            Striker& second = scene.CreateGameObject("F").AddComponent<Striker>();
            Engine::FromJson(unnamed, first, "Arena.json");
            Engine::FromJson(unnamed, second, "Arena.json");
            EXPECT_EQ(first.IdText().String().size(), 36u);
            EXPECT_NE(first.Id(), second.Id());

            // The mask -1 has every bit set, so a new striker leaves out no layer.
            const nlohmann::json defaults = Engine::ToJson(scene.CreateGameObject("C").AddComponent<Striker>());
            EXPECT_EQ(defaults["m_LayerMask"], -1);
            EXPECT_EQ(defaults["m_Shape"]["$type"], "StrikerSphere");
            EXPECT_EQ(defaults["m_Shape"]["m_Radius"], 0.5);

            nlohmann::json broken = stored;
            broken["m_Shape"] = nullptr;
            Striker& refused = scene.CreateGameObject("D").AddComponent<Striker>();
            // Caught by hand because EXPECT_THROW checks only the type, while the file name and
            // the field named in the message matter here too.
            try
            {
                Engine::FromJson(broken, refused, "Arena.json");
                // Reached only if the load did not throw.
                ADD_FAILURE() << "a null shape was accepted";
            }
            catch (const Engine::SerializationError& error)
            {
                EXPECT_EQ(error.File(), "Arena.json");
                EXPECT_NE(error.Message().find("m_Shape"), std::string::npos) << error.what();
            }
            // Shape() answers a reference, so the striker must hold a shape at all times. A failed
            // load keeps the one it had, here the default sphere.
            EXPECT_NE(dynamic_cast<StrikerSphere*>(&refused.Shape()), nullptr) << "a refused load leaves a shape";
            // A type name the registry does not know is refused in the same way. The same striker
            // is used again, which shows it can be loaded into after a failure.
            broken["m_Shape"] = {{"$type", "StrikerCube"}};
            EXPECT_THROW(Engine::FromJson(broken, refused, "Arena.json"), Engine::SerializationError);
            EXPECT_NE(dynamic_cast<StrikerSphere*>(&refused.Shape()), nullptr);
        }

        // Equality looks at the object and ignores the point, which lets a sweep recognise an
        // object it has already found from another sample.
        TEST_F(StrikerTest, StrikeOutputsAreEqualWhenTheyNameTheSameObject)
        {
            Engine::GameObject& a = scene.CreateGameObject("A");
            Engine::GameObject& b = scene.CreateGameObject("B");
            EXPECT_EQ(StrikeOutput(&a, {1, 0, 0}), StrikeOutput(&a, {0, 2, 0}));
            // The points are the same here, so the difference comes from the objects alone.
            EXPECT_FALSE(StrikeOutput(&a, {1, 0, 0}) == StrikeOutput(&b, {1, 0, 0}));
            EXPECT_EQ(StrikeOutput::NONE.HitObject(), nullptr);
            EXPECT_EQ(StrikeOutput::NONE.Point(), Vector3(0, 0, 0));
        }

        TEST_F(StrikerTest, ComponentsAndShapesAreRegisteredWithTheirMenusAndTitles)
        {
            const auto& registry = Engine::TypeRegistry::Instance();
            struct Case
            {
                const char* name;
                const char* menu;
                const char* title;
                const char* description;
            };
            // A null description marks a case whose description is not checked. The shapes have an
            // empty menu path, unlike the two components.
            const std::vector<Case> cases = {
                {"Striker", "Veltrane/Melee/Striker", "Striker", nullptr},
                {"CanHit", "Veltrane/Melee/Can Hit", "Can Hit", nullptr},
                {"StrikerSphere", "", "Sphere", "A spherical shape that detects any overlapping game objects with a collider"},
                {"StrikerCapsule", "", "Capsule", "A capsule shape that detects any overlapping game objects with a collider"},
            };
            for (const Case& c : cases)
            {
                const Engine::TypeRecord* record = registry.Find(c.name);
                // Fatal, because the record is used in the next checks.
                ASSERT_NE(record, nullptr) << c.name;
                EXPECT_EQ(record->Info().MenuPath, c.menu) << c.name;
                EXPECT_EQ(record->Info().Title, c.title) << c.name;
                if (c.description)
                {
                    EXPECT_EQ(record->Info().Description, c.description) << c.name;
                }
            }
            // Both are created by name through their base type, the way stored data that carries
            // only a type name has to create them.
            EXPECT_NE(registry.Create<TStrikerShape>("StrikerCapsule"), nullptr);
            EXPECT_NE(registry.Create<Engine::Component>("CanHit"), nullptr);
        }

        // The answer depends on the gate's own state and its object's place in an active
        // hierarchy, so an inactive parent is enough to refuse hits.
        TEST_F(StrikerTest, CanHitAllowsHitsExactlyWhileActiveAndEnabled)
        {
            struct Case
            {
                const char* name;
                std::function<void(CanHit&)> arrange;
                bool allows;
            };
            // The destroyed gate is asked without a scene step in between, so it must refuse from
            // the call to Destroy on, not from the next frame.
            const std::vector<Case> cases = {
                {"enabled on an active object", [](CanHit&) {}, true},
                {"disabled", [](CanHit& gate) { gate.SetEnabled(false); }, false},
                {"object inactive", [](CanHit& gate) { gate.GetGameObject().SetActive(false); }, false},
                {"parent inactive",
                 [](CanHit& gate) { gate.GetGameObject().Parent()->SetActive(false); }, false},
                {"destroyed", [](CanHit& gate) { Engine::Object::Destroy(&gate); }, false},
            };
            Characters::Character& attacker = MakeCharacter("Attacker");
            for (const Case& c : cases)
            {
                // Made anew for each case, as the arranged state would otherwise carry over into
                // the next one. The gate sits on the child, so a case can switch off the parent
                // and leave the gate's own object alone.
                Engine::GameObject& crate = scene.CreateGameObject("Crate");
                scene.CreateGameObject("Lid", &crate);
                CanHit& gate = crate.GetChild(0)->AddComponent<CanHit>();
                c.arrange(gate);
                // The attacker plays no part.
                EXPECT_EQ(gate.AllowHits(&attacker), c.allows) << c.name;
                // A null attacker is accepted and gives the same answer as a real one.
                EXPECT_EQ(gate.AllowHits(nullptr), c.allows) << c.name;
            }
        }
    }
}
