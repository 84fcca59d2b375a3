/*
 * Checks the two events that start a Trigger from physics: one for objects on chosen layers, one
 * for objects with a chosen tag. Most tests build a small scene per case, step it once with the
 * objects apart, move one onto the other and step again, so that the contact begins during the
 * second step. The result is read twice: from the journal line that the trigger's instruction
 * writes, and from the last object that Event keeps in static state. Because that state outlives a
 * scene, it is reset before each case.
 */
#include "Tests/ScriptingNodes/ScriptingNodesFixture.h"

#include "ScriptingNodes/Events/Custom/EventBulletHit.h"
#include "ScriptingNodes/Events/Physics/EventTriggerEnterLayer.h"

#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody.h"

#include <climits>
#include <cstdint>

namespace ScriptingNodesTesting
{
    namespace
    {
        using Runtime::VisualScripting::Event;
        using Runtime::VisualScripting::Trigger;
        using Lines = std::vector<std::string>;

        using EventTest = ScriptingNodesTest;

        TEST_F(EventTest, LayerTestPassesExactlyForTheLayersInTheMaskLayer31Included)
        {
            // In two's complement -5 has every bit set except bit 2, so it holds all layers but
            // that one.
            EXPECT_EQ(EventTriggerEnterLayer().LayerMask(), -5) << "every layer but 2";
            struct Case
            {
                int32_t Mask;
                int32_t Layer;
                bool Passes;
            };
            // Layer 31 is the sign bit, which makes a mask holding it negative. INT32_MIN has that
            // bit alone and so passes layer 31 and fails layer 0; a test that asked for a result
            // above zero would get this wrong.
            const Case cases[] = {
                {-5, 0, true},     {-5, 2, false},     {-5, 30, true},  {-5, 31, true},
                {-1, 31, true},    {-1, 2, true},      {0, 0, false},   {0, 31, false},
                {INT32_MIN, 31, true}, {INT32_MIN, 0, false}, {1 << 5, 5, true}, {1 << 5, 4, false},
            };
            Engine::GameObject& object = m_Scene.CreateGameObject("Object");
            for (const Case& c : cases)
            {
                object.SetLayer(c.Layer);
                EXPECT_EQ(EventTriggerEnterLayer(c.Mask).CheckLayerMask(&object), c.Passes)
                    << "mask " << c.Mask << ", layer " << c.Layer;
            }
            // The mask holds every layer, so only the missing object can be the cause of the
            // refusal.
            EXPECT_FALSE(EventTriggerEnterLayer(-1).CheckLayerMask(nullptr));
        }

        // A trigger collider on the pad, entered by a ball on the given layer, in 3D or 2D.
        TEST_F(EventTest, TriggerEnterLayerRunsForObjectsOnTheMaskLayersInBothPhysics)
        {
            struct Case
            {
                bool TwoD;
                int32_t Layer;
                bool Active;
                bool Runs;
            };
            // The event is built with its default mask, so layer 2 is the one that must not run.
            // The disabled trigger gets layer 0, which would pass, so that its being disabled is
            // what stops it.
            const Case cases[] = {
                {false, 0, true, true}, {false, 31, true, true}, {false, 2, true, false}, {false, 0, false, false},
                {true, 0, true, true},  {true, 31, true, true},  {true, 2, true, false},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(testing::Message() << (c.TwoD ? "2D" : "3D") << ", layer " << c.Layer
                                                << (c.Active ? "" : ", trigger disabled"));
                m_Journal->clear();
                // Shared by all scenes. A case that expects no run would otherwise find the ball
                // of an earlier case, whose scene is already destroyed.
                Event::SetLastTriggerEnterObject(nullptr);
                Engine::Scene scene;
                Engine::GameObject& pad = scene.CreateGameObject("Pad");
                Engine::GameObject& ball = scene.CreateGameObject("Ball");
                ball.SetLayer(c.Layer);
                // Starts well away from the pad, so the first step sees no overlap and the later
                // move counts as an entry.
                ball.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
                if (c.TwoD)
                {
                    pad.AddComponent<Engine::CircleCollider2D>().SetIsTrigger(true);
                    // The 2D body is added by hand, while the 3D branch adds none and relies on
                    // the trigger for it.
                    pad.AddComponent<Engine::Rigidbody2D>();
                    ball.AddComponent<Engine::CircleCollider2D>();
                }
                else
                {
                    pad.AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
                    ball.AddComponent<Engine::SphereCollider>();
                }
                Trigger& trigger = pad.AddComponent<Trigger>(std::make_unique<EventTriggerEnterLayer>(),
                                                             List(std::make_unique<InstructionJournal>(m_Journal, "enter")));
                // Checked in both branches, so even the 2D pad ends up with a 3D Rigidbody beside
                // its own body.
                EXPECT_NE(pad.GetComponent<Engine::Rigidbody>(), nullptr) << "asked for at awake";
                // Switched off only after the component was added, so the body checked above is
                // there for the disabled case too.
                trigger.SetEnabled(c.Active);
                scene.Step(FRAME);
                ball.GetTransform().SetPosition({0.25f, 0.0f, 0.0f});
                scene.Step(FRAME);
                EXPECT_EQ(*m_Journal, c.Runs ? Lines{"enter(Ball)"} : Lines{});
                EXPECT_EQ(Event::LastTriggerEnterObject(), c.Runs ? &ball : nullptr);
            }
        }

        TEST_F(EventTest, BulletHitRunsForObjectsBearingItsTagOnly)
        {
            struct Case
            {
                const char* TargetTag;
                const char* BulletTag;
                bool Runs;
            };
            // Every pairing of the two tags is tried. "Untagged" is compared like any other tag
            // and does not stand for every object: a bullet tagged "Bullet" does not set it off.
            const Case cases[] = {
                {"Untagged", "Untagged", true},
                {"Untagged", "Bullet", false},
                {"Bullet", "Bullet", true},
                {"Bullet", "Untagged", false},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(testing::Message() << "target tag " << c.TargetTag << ", bullet tag " << c.BulletTag);
                m_Journal->clear();
                Event::SetLastCollidedObject(nullptr);
                Engine::Scene scene;
                Engine::GameObject& wall = scene.CreateGameObject("Wall");
                Engine::GameObject& bullet = scene.CreateGameObject("Bullet");
                bullet.SetTag(c.BulletTag);
                bullet.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
                bullet.AddComponent<Engine::SphereCollider>();
                bullet.AddComponent<Engine::Rigidbody>();
                // The wall has no collider of its own here, so a hit depends on the one that the
                // event gives its object, as the next test shows.
                wall.AddComponent<Trigger>(std::make_unique<EventBulletHit>(c.TargetTag),
                                           List(std::make_unique<InstructionJournal>(m_Journal, "hit")));
                scene.Step(FRAME);
                // Moved through its transform and not by a velocity, so the contact does not
                // depend on speed or frame length.
                bullet.GetTransform().SetPosition({0.25f, 0.0f, 0.0f});
                scene.Step(FRAME);
                EXPECT_EQ(*m_Journal, c.Runs ? Lines{"hit(Bullet)"} : Lines{});
                EXPECT_EQ(Event::LastCollidedObject(), c.Runs ? &bullet : nullptr);
            }
        }

        TEST_F(EventTest, BulletHitGivesABoxColliderToAnObjectWithoutA3DCollider)
        {
            Engine::GameObject& flat = m_Scene.CreateGameObject("Flat");
            flat.AddComponent<Engine::BoxCollider2D>();
            // The collider is there as soon as the trigger is added; no step of the scene is
            // needed.
            flat.AddComponent<Trigger>(std::make_unique<EventBulletHit>());
            EXPECT_NE(flat.GetComponent<Engine::BoxCollider>(), nullptr) << "a 2D collider is not touched by bullets";

            Engine::GameObject& round = m_Scene.CreateGameObject("Round");
            round.AddComponent<Engine::SphereCollider>();
            // Adding a box here as well would give the object a second shape to be hit on.
            round.AddComponent<Trigger>(std::make_unique<EventBulletHit>());
            EXPECT_EQ(round.GetComponent<Engine::BoxCollider>(), nullptr) << "a 3D collider of any kind will do";
        }
    }
}
