/*
 * Checks which contact callbacks a scene's physics step raises, in what order and for which 3D and
 * 2D collider pairs. Each test builds objects with colliders, usually with a Rigidbody on one
 * side, steps the scene by fixed frames and compares a shared journal with the expected lines. A
 * ContactRecorder writes those lines as hearer, hook, other, so "Zone trigger Mover" was heard by
 * Zone. Line order matters: colliders registered earlier hear first, and listeners on one object
 * run in the order they were added. Creation order inside a test is therefore part of its setup.
 */
#include "Tests/Engine/Physics/PhysicsFixture.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing
{
    namespace
    {
        using Journal = std::vector<std::string>;

        // On entering, does something to the other collider's object when it bears the target name.
        class OnEnterDo : public Component, public ITriggerListener, public ITriggerListener2D
        {
        public:
            OnEnterDo(std::string target, std::function<void(GameObject& other)> action)
                : m_Target(std::move(target)), m_Action(std::move(action))
            {
            }
            void OnTriggerEnter(Collider& other) override { Enter(other.GetGameObject()); }
            void OnTriggerEnter2D(Collider2D& other) override { Enter(other.GetGameObject()); }

        private:
            // Both the 3D and the 2D hook end up here, so one component serves the trigger tests
            // of both kinds.
            void Enter(GameObject& other)
            {
                // The name check confines the action to one pair. A zone touching several objects
                // runs it for the target alone, and the other pairs go on undisturbed.
                if (other.Name() == m_Target) m_Action(other);
            }

            std::string m_Target;
            std::function<void(GameObject&)> m_Action;
        };

        // Fails in its enter hook, so a test can see whether the remaining listeners of the pair
        // are still called.
        class Thrower : public Component, public ITriggerListener
        {
        public:
            void OnTriggerEnter(Collider&) override { throw std::runtime_error("listener broke"); }
        };

        // GoogleTest constructs a fresh fixture for each TEST_F, so no scene, contact or journal
        // line carries over from one test to the next.
        class PhysicsContacts : public ::testing::Test
        {
        protected:
            // Builds an object that both collides and records. The order of calls to this helper
            // sets the registration order, and with it which side's line comes first in the
            // journal.
            GameObject& Sphere(const std::string& name, const glm::vec3& position, float radius, bool trigger = false)
            {
                GameObject& object = Place(scene, name, position);
                AddSphere(object, radius).SetIsTrigger(trigger);
                object.AddComponent<ContactRecorder>(journal);
                return object;
            }

            void Step(int frames = 1)
            {
                for (int i = 0; i < frames; ++i) scene.Step(FRAME);
            }

            // Hands over the lines gathered so far and leaves the journal empty. Each expectation
            // then covers just the steps since the previous call, which is how the tests tell a
            // new enter from an old one.
            Journal Take()
            {
                Journal taken;
                taken.swap(journal);
                return taken;
            }

            Scene scene;
            Journal journal;
        };
    }

    TEST_F(PhysicsContacts, TriggerEnterIsRaisedOnceWhenAPairBeginsTouchingAndAgainAfterReentering)
    {
        Sphere("Zone", {0, 0, 0}, 1.0f, true);
        GameObject& mover = Sphere("Mover", {3, 0, 0}, 0.5f);
        // One body is enough for the pair. The zone has none, yet both sides are expected to hear.
        mover.AddComponent<Rigidbody>();
        Step();
        // The centres are 3 apart and the radii add up to 1.5, so nothing touches yet.
        EXPECT_TRUE(Take().empty());

        // Touching counts: 1 + 0.5 apart.
        mover.GetTransform().SetLocalPosition({1.5f, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Journal{"Zone trigger Mover", "Mover trigger Zone"}));

        // The mover goes deeper into the zone rather than staying put, so the pair is looked at
        // again while it still overlaps.
        mover.GetTransform().SetLocalPosition({0.25f, 0, 0});
        Step(3);
        EXPECT_TRUE(Take().empty()) << "still touching is no new enter";

        // Just past the radii's sum the pair separates. This step has to run before the mover
        // returns, since otherwise the contact would count as unbroken and no second enter would
        // follow.
        mover.GetTransform().SetLocalPosition({1.5f + BEYOND, 0, 0});
        Step();
        EXPECT_TRUE(Take().empty());

        mover.GetTransform().SetLocalPosition({1.25f, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Journal{"Zone trigger Mover", "Mover trigger Zone"}));
    }

    TEST_F(PhysicsContacts, CallbacksRunInTheFramesPhysicsStepBeforeStartAndUpdate)
    {
        // Records the lifecycle hooks beside the trigger hook in one journal, so their relative
        // order can be read from a single sequence.
        struct Probe : public Component, public ITriggerListener
        {
            explicit Probe(Journal& journal) : Log(&journal) {}
            void OnTriggerEnter(Collider&) override { Log->push_back("enter"); }
            void Start() override { Log->push_back("start"); }
            void Update() override { Log->push_back("update"); }
            Journal* Log;
        };
        GameObject& zone = Place(scene, "Zone", {0, 0, 0});
        AddSphere(zone, 1.0f).SetIsTrigger(true);
        zone.AddComponent<Probe>(journal);
        // The body overlaps the zone from the outset, so the enter falls in the very first frame,
        // the one in which Start is also due. It has no recorder, which leaves the probe's three
        // lines alone in the journal.
        AddSphere(Place(scene, "Body", {0, 0, 0}), 0.5f).GetGameObject().AddComponent<Rigidbody>();
        Step();
        EXPECT_EQ(Take(), (Journal{"enter", "start", "update"}));
    }

    TEST_F(PhysicsContacts, ContactAndTriggerCallbacksNeedABodyOnEitherSideOrAnAncestor)
    {
        // Says which object gets the rigidbody. Kind2D puts a Rigidbody2D on the second object, to
        // show that a body of the other dimension doesn't make 3D colliders report.
        enum class Body
        {
            None,
            First,
            Second,
            SecondsParent,
            Kind2D,
        };
        struct Case
        {
            const char* Name;
            Body Where;
            bool Trigger;
            bool Expected;
        };
        const Case cases[] = {
            {"solid, no body", Body::None, false, false},
            {"solid, first has a body", Body::First, false, true},
            {"solid, second has a body", Body::Second, false, true},
            {"solid, second's parent has a body", Body::SecondsParent, false, true},
            {"solid, only a 2D body", Body::Kind2D, false, false},
            {"trigger, no body", Body::None, true, false},
            {"trigger, first has a body", Body::First, true, true},
            {"trigger, second's parent has a body", Body::SecondsParent, true, true},
        };
        for (const Case& c : cases)
        {
            // A scene and journal per case keep the contacts of one row out of the next.
            Scene local;
            Journal heard;
            GameObject& first = Place(local, "First", {0, 0, 0});
            // Only the first collider is ever a trigger. That is enough to turn the whole pair
            // into a trigger pair, so both sides expect the trigger hook instead of the collision
            // hook.
            AddSphere(first, 0.5f).SetIsTrigger(c.Trigger);
            first.AddComponent<ContactRecorder>(heard);
            GameObject& parent = Place(local, "Parent", {0, 0, 0});
            // The second object is a child of the parent in every case, so the rows differ only in
            // where the body sits and not in the hierarchy.
            GameObject& second = local.CreateGameObject("Second", &parent);
            AddSphere(second, 0.5f);
            second.AddComponent<ContactRecorder>(heard);
            switch (c.Where)
            {
                case Body::None: break;
                case Body::First: first.AddComponent<Rigidbody>(); break;
                case Body::Second: second.AddComponent<Rigidbody>(); break;
                case Body::SecondsParent: parent.AddComponent<Rigidbody>(); break;
                case Body::Kind2D: second.AddComponent<Rigidbody2D>(); break;
            }
            local.Step(FRAME);
            const std::string hook = c.Trigger ? "trigger" : "collision";
            // With Trigger set and a contact expected this gives "First trigger Second" and then
            // "Second trigger First". Without an expected contact the journal must stay empty, so
            // a single stray line fails the case.
            const Journal expected = c.Expected ? Journal{"First " + hook + " Second", "Second " + hook + " First"} : Journal{};
            EXPECT_EQ(heard, expected) << c.Name;
        }
    }

    TEST_F(PhysicsContacts, CollisionCarriesTheOtherColliderItsObjectAndAPointBetweenTheSurfaces)
    {
        GameObject& a = Sphere("A", {0, 0, 0}, 0.5f);
        GameObject& b = Sphere("B", {0.75f, 0, 0}, 0.5f);
        b.AddComponent<Rigidbody>();
        Step();
        ASSERT_EQ(Take(), (Journal{"A collision B", "B collision A"}));

        // Each recorder keeps the last collision it was given, so the two sides can be examined
        // separately: each must name the other object and not itself.
        const Collision& heardByA = a.GetComponent<ContactRecorder>()->LastCollision;
        EXPECT_EQ(heardByA.Collider, b.GetComponent<Collider>());
        EXPECT_EQ(heardByA.GameObject, &b);
        const Collision& heardByB = b.GetComponent<ContactRecorder>()->LastCollision;
        EXPECT_EQ(heardByB.Collider, a.GetComponent<Collider>());
        EXPECT_EQ(heardByB.GameObject, &a);
        // The surfaces' nearest points are x = 0.5 (A) and x = 0.25 (B).
        EXPECT_EQ(heardByA.Point, glm::vec3(0.375f, 0, 0));
        // Both sides get the same point, halfway between the two nearest surface points: (0.5 +
        // 0.25) / 2 = 0.375.
        EXPECT_EQ(heardByB.Point, glm::vec3(0.375f, 0, 0));
    }

    TEST_F(PhysicsContacts, EveryShapePairMeetsOnItsBoundary)
    {
        struct Case
        {
            const char* Name;
            // A plain function pointer suffices because the lambdas stored here capture nothing.
            void (*Make)(GameObject& first, GameObject& second);
            glm::vec3 SecondAt;
            bool Expected;
        };
        const float b = BEYOND;
        auto boxes = [](GameObject& x, GameObject& y) {
            AddBox(x, {1, 1, 1});
            // Half extents are (0.5, 1, 2) before the turn and (2, 0.5, 1) after it. Against the
            // first box's 0.5 that puts the boundary at 0.5 + 2 = 2.5 along X and 0.5 + 0.5 = 1
            // along Y.
            AddBox(y, {1, 2, 4});
        };
        auto boxCapsule = [](GameObject& x, GameObject& y) {
            AddBox(x, {1, 1, 1});
            // The capsule keeps its default size. The boundary at 1.5 along Z is the box's 0.5
            // plus a reach of 1 along the capsule's axis, so the table entry depends on those
            // defaults.
            y.AddComponent<CapsuleCollider>();
        };
        auto capsules = [](GameObject& x, GameObject& y) {
            // One capsule lies along X and the other along Z, so they cross at right angles.
            // Offset along Y, they meet when the distance between their axes equals the two radii,
            // 0.5 + 0.5 = 1.
            AddCapsule(x, 0.5f, 2.0f, CapsuleCollider::DIRECTION_X);
            y.AddComponent<CapsuleCollider>();
        };
        const Case cases[] = {
            // The second box is turned: its world half extents are (2, 0.5, 1).
            {"box and rotated box", boxes, {2.5f, 0, 0}, true},
            {"box and rotated box, beyond", boxes, {2.5f + b, 0, 0}, false},
            {"box and rotated box, thin side", boxes, {0, 1, 0}, true},
            {"box and rotated box, thin side, beyond", boxes, {0, 1 + b, 0}, false},
            // The second capsule is a Y capsule turned onto Z.
            {"box and rotated capsule", boxCapsule, {0, 0, 1.5f}, true},
            {"box and rotated capsule, beyond", boxCapsule, {0, 0, 1.5f + b}, false},
            {"X capsule and rotated capsule, crossing", capsules, {0, 1, 0}, true},
            {"X capsule and rotated capsule, crossing, beyond", capsules, {0, 1 + b, 0}, false},
        };
        for (const Case& c : cases)
        {
            Scene local;
            Journal heard;
            GameObject& first = Place(local, "First", {0, 0, 0});
            // Only the second object is rotated. A shape test that ignored rotation would get the
            // boundary wrong; the unturned second box, for example, would reach just 0.5 along X
            // and miss at 2.5.
            GameObject& second = Place(local, "Second", c.SecondAt, CycleAxes());
            c.Make(first, second);
            first.AddComponent<Rigidbody>();
            first.AddComponent<ContactRecorder>(heard);
            local.Step(FRAME);
            // Only the first object records, so a touching pair leaves exactly one line and the
            // count alone decides the case.
            EXPECT_EQ(heard.size(), c.Expected ? 1u : 0u) << c.Name;
        }
    }

    TEST_F(PhysicsContacts, CollidersOnTheSameObjectNeverPair)
    {
        GameObject& object = Sphere("Object", {0, 0, 0}, 0.5f);
        // The box and the sphere share a centre, one is a trigger and the object has a body, so
        // everything else needed for a contact is present. Only their common owner keeps them from
        // pairing.
        AddBox(object, {1, 1, 1}).SetIsTrigger(true);
        object.AddComponent<Rigidbody>();
        Step(2);
        EXPECT_TRUE(Take().empty());
    }

    TEST_F(PhysicsContacts, ADisabledOrDeactivatedColliderIsForgottenSoTouchingAgainIsANewEnter)
    {
        Sphere("Zone", {0, 0, 0}, 1.0f, true);
        GameObject& mover = Sphere("Mover", {0, 0, 0}, 0.5f);
        mover.AddComponent<Rigidbody>();
        Step();
        ASSERT_EQ(Take().size(), 2u);

        Collider* collider = mover.GetComponent<Collider>();
        collider->SetEnabled(false);
        // This step shows that switching the collider off raises nothing by itself. The mover
        // doesn't move at any point in this test, so the later enters come from the state changes
        // alone.
        Step();
        EXPECT_TRUE(Take().empty());
        collider->SetEnabled(true);
        Step();
        EXPECT_EQ(Take(), (Journal{"Zone trigger Mover", "Mover trigger Zone"}));

        // The same check through the object: deactivating it takes its collider out of the
        // contacts just as disabling the collider did.
        mover.SetActive(false);
        Step();
        EXPECT_TRUE(Take().empty());
        mover.SetActive(true);
        Step();
        // The zone was registered first, so it still hears first.
        EXPECT_EQ(Take(), (Journal{"Zone trigger Mover", "Mover trigger Zone"}));
    }

    // A step after frames in which nothing changed skips the pair search; whatever changes after them,
    // even with a query between that brings the shapes up to date first, the next step sees.
    TEST(PhysicsQuietSteps, AStepAfterQuietFramesSeesEveryKindOfChange)
    {
        // Prepare runs before the quiet frames and sets up the starting state. Change runs after
        // them and is the one thing the next step has to notice.
        struct Case
        {
            const char* Name;
            glm::vec3 Start;
            std::function<void(GameObject& mover)> Prepare;
            std::function<void(GameObject& mover)> Change;
        };
        const auto nothing = [](GameObject&) {};
        // The zone's radius is 1 and the mover's 0.5, so a start at x = 3 is clear and one at x =
        // 1 touches. Moving the parent to -2 brings the mover to 3 - 2 = 1. Growing the radius to
        // 2 gives a reach of 1 + 2 = 3, which just touches at the unchanged distance.
        const std::vector<Case> cases = {
            {"moved in", {3, 0, 0}, nothing, [](GameObject& mover) { mover.GetTransform().SetLocalPosition({1, 0, 0}); }},
            {"moved in, then a query", {3, 0, 0}, nothing,
             [](GameObject& mover) {
                 mover.GetTransform().SetLocalPosition({1, 0, 0});
                 std::array<Collider*, 4> results{};
                 // The zone's surface also lies within this query's reach at x = 1. A count of 1
                 // therefore means that the mover is found and the trigger zone is left out.
                 EXPECT_EQ(PhysicsWorld::For(mover.GetScene()).OverlapSphereNonAlloc({1, 0, 0}, 0.1f, results), 1);
             }},
            {"its parent moved", {3, 0, 0},
             [](GameObject& mover) { mover.SetParent(&mover.GetScene().CreateGameObject("Parent"), false); },
             [](GameObject& mover) { mover.Parent()->GetTransform().SetLocalPosition({-2, 0, 0}); }},
            {"grown", {3, 0, 0}, nothing,
             [](GameObject& mover) { static_cast<SphereCollider*>(mover.GetComponent<Collider>())->SetRadius(2.0f); }},
            {"enabled", {1, 0, 0}, [](GameObject& mover) { mover.GetComponent<Collider>()->SetEnabled(false); },
             [](GameObject& mover) { mover.GetComponent<Collider>()->SetEnabled(true); }},
            {"activated", {1, 0, 0}, [](GameObject& mover) { mover.SetActive(false); },
             [](GameObject& mover) { mover.SetActive(true); }},
            {"disabled and enabled again between two steps", {1, 0, 0}, nothing,
             [](GameObject& mover) {
                 // The collider ends in the state it had at the last step, so comparing enabled
                 // flags between steps would show no difference. The toggle must still end the old
                 // contact and begin a new one.
                 mover.GetComponent<Collider>()->SetEnabled(false);
                 mover.GetComponent<Collider>()->SetEnabled(true);
             }},
            {"destroyed and made anew in its place", {1, 0, 0}, nothing,
             [](GameObject& mover) {
                 // The replacement has the same place and radius as the old collider, so only its
                 // identity differs. The pair has to be tied to the collider itself and not to its
                 // object or shape.
                 Object::Destroy(mover.GetComponent<Collider>());
                 AddSphere(mover, 0.5f);
             }},
        };
        const Journal entered = {"Zone trigger Mover", "Mover trigger Zone"};
        for (const Case& c : cases)
        {
            Journal journal;
            Scene scene;
            GameObject& zone = Place(scene, "Zone", {0, 0, 0});
            AddSphere(zone, 1.0f).SetIsTrigger(true);
            zone.AddComponent<ContactRecorder>(journal);
            GameObject& mover = Place(scene, "Mover", c.Start);
            AddSphere(mover, 0.5f);
            mover.AddComponent<Rigidbody>();
            mover.AddComponent<ContactRecorder>(journal);
            c.Prepare(mover);
            for (int i = 0; i < 3; ++i) scene.Step(FRAME);
            // Rows that start out touching raise their first enter during the steps above.
            // Dropping those lines leaves the journal to whatever the quiet frames add.
            journal.clear();
            for (int i = 0; i < 3; ++i) scene.Step(FRAME);
            EXPECT_TRUE(journal.empty()) << c.Name << ": quiet frames hear nothing";
            c.Change(mover);
            // A single step is allowed, so a change noticed one frame late fails the case.
            scene.Step(FRAME);
            EXPECT_EQ(journal, entered) << c.Name;
            journal.clear();
            for (int i = 0; i < 3; ++i) scene.Step(FRAME);
            EXPECT_TRUE(journal.empty()) << c.Name << ": still touching is no new enter";
        }
    }

    TEST_F(PhysicsContacts, ACallbackThatRemovesTheOtherObjectEndsThatPairsCallbacksOnly)
    {
        struct Case
        {
            const char* Name;
            void (*Action)(GameObject& other);
        };
        const Case cases[] = {
            {"deactivate", [](GameObject& other) { other.SetActive(false); }},
            {"destroy", [](GameObject& other) { Object::Destroy(&other); }},
            {"disable its collider", [](GameObject& other) { other.GetComponent<Collider>()->SetEnabled(false); }},
        };
        for (const Case& c : cases)
        {
            Scene local;
            Journal heard;
            GameObject& zone = Place(local, "Zone", {0, 0, 0});
            AddSphere(zone, 1.0f).SetIsTrigger(true);
            // The body sits on the zone, the object common to both pairs, so removing the victim
            // can't cost the bystander's pair the body it needs.
            zone.AddComponent<Rigidbody>();
            GameObject& victim = Place(local, "Victim", {-1, 0, 0});
            AddSphere(victim, 0.25f);
            victim.AddComponent<ContactRecorder>(heard);
            GameObject& bystander = Place(local, "Bystander", {1, 0, 0});
            AddSphere(bystander, 0.25f);
            bystander.AddComponent<ContactRecorder>(heard);
            // The zone's first listener removes the victim; its second one records.
            zone.AddComponent<OnEnterDo>("Victim", c.Action);
            // Recording after the removal is what makes the check sharp. Once the victim is gone
            // this listener must not be called for that pair, so "Zone trigger Victim" is missing
            // although the pair did begin.
            zone.AddComponent<ContactRecorder>(heard);

            local.Step(FRAME);
            // The zone-victim pair (registered first) stops at once; the zone-bystander pair goes on.
            EXPECT_EQ(heard, (Journal{"Zone trigger Bystander", "Bystander trigger Zone"})) << c.Name;
            local.Step(FRAME);
            // The journal isn't cleared between the steps, so a total of 2 means that the second
            // step added nothing: no late line about the victim and no repeated enter for the
            // bystander.
            EXPECT_EQ(heard.size(), 2u) << c.Name;
        }
    }

    TEST_F(PhysicsContacts, AThrowingListenerIsLoggedAndTheOtherSideStillHears)
    {
        LogCapture log;
        GameObject& zone = Place(scene, "Zone", {0, 0, 0});
        AddSphere(zone, 1.0f).SetIsTrigger(true);
        // Added before the zone's recorder, so the exception comes first. The expected lines then
        // show that both the next listener on the same object and the other side are still called.
        zone.AddComponent<Thrower>();
        zone.AddComponent<ContactRecorder>(journal);
        GameObject& body = Sphere("Body", {0, 0, 0}, 0.5f);
        body.AddComponent<Rigidbody>();
        Step();
        EXPECT_EQ(Take(), (Journal{"Zone trigger Body", "Body trigger Zone"}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));
    }

    TEST_F(PhysicsContacts, DisabledListenersDoNotHear)
    {
        GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
        // Only the recorder is switched off. The zone's collider stays enabled, so the pair still
        // forms and the body still hears about it.
        zone.GetComponent<ContactRecorder>()->SetEnabled(false);
        Sphere("Body", {0, 0, 0}, 0.5f).AddComponent<Rigidbody>();
        Step();
        EXPECT_EQ(Take(), (Journal{"Body trigger Zone"}));
    }

    TEST_F(PhysicsContacts, TwoDimensionalTriggerEnterIsRaisedOnceBetween2DColliders)
    {
        GameObject& zone = Place(scene, "Zone", {0, 0, 0});
        zone.AddComponent<BoxCollider2D>().SetSize({2, 2});
        zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        zone.AddComponent<ContactRecorder>(journal);
        GameObject& ball = Place(scene, "Ball", {1.5f + BEYOND, 0, 0});
        ball.AddComponent<CircleCollider2D>();
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<ContactRecorder>(journal);
        // A 3D collider in the same place meets neither.
        GameObject& solid = Place(scene, "Solid", {0, 0, 0});
        // This sphere covers the zone and reaches the ball, and it has a 3D body of its own. Its
        // silence therefore comes from the separation of 2D and 3D and not from a missing body or
        // a gap.
        AddSphere(solid, 2.0f);
        solid.AddComponent<Rigidbody>();
        solid.AddComponent<ContactRecorder>(journal);

        Step();
        EXPECT_TRUE(Take().empty());
        // The box reaches 1 along X and the circle adds its default radius of 0.5, so 1.5 is the
        // exact boundary.
        ball.GetTransform().SetLocalPosition({1.5f, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Journal{"Zone trigger2D Ball", "Ball trigger2D Zone"}));
        Step(2);
        EXPECT_TRUE(Take().empty());
        // The ball leaves for one whole step before it comes back. Going straight from the right
        // edge to the top would keep it in touch with the zone, and no second enter would be
        // raised.
        ball.GetTransform().SetLocalPosition({5, 0, 0});
        Step();
        ball.GetTransform().SetLocalPosition({0, 1.25f, 0});
        Step();
        EXPECT_EQ(Take(), (Journal{"Zone trigger2D Ball", "Ball trigger2D Zone"}));
    }

    TEST_F(PhysicsContacts, TwoDimensionalCollisionNeedsA2DBodyAndCarriesTheOther)
    {
        GameObject& a = Place(scene, "A", {0, 0, 0});
        a.AddComponent<CircleCollider2D>();
        // A 3D body on an object with a 2D collider, the reverse of the Kind2D case above.
        a.AddComponent<Rigidbody>();
        a.AddComponent<ContactRecorder>(journal);
        GameObject& b = Place(scene, "B", {0.75f, 0, 0});
        b.AddComponent<CircleCollider2D>();
        b.AddComponent<ContactRecorder>(journal);
        Step();
        EXPECT_TRUE(Take().empty()) << "a 3D body does not count";

        // The pair already touches; enabling the collider again makes it a new one.
        b.GetComponent<CircleCollider2D>()->SetEnabled(false);
        // The body is added while the collider is off, so the pair is formed anew with the 2D body
        // already in place.
        b.AddComponent<Rigidbody2D>();
        b.GetComponent<CircleCollider2D>()->SetEnabled(true);
        Step();
        EXPECT_EQ(Take(), (Journal{"A collision2D B", "B collision2D A"}));
        const Collision2D& heard = a.GetComponent<ContactRecorder>()->LastCollision2D;
        EXPECT_EQ(heard.Collider, b.GetComponent<Collider2D>());
        EXPECT_EQ(heard.GameObject, &b);
        // Worked out as in 3D: the surfaces' nearest points are x = 0.5 and x = 0.25, and the
        // midpoint is 0.375.
        EXPECT_EQ(heard.Point, glm::vec2(0.375f, 0));
    }

    TEST_F(PhysicsContacts, TwoDimensionalCallbacksThatRemoveOrAddCollidersEndOnlyThePairsTheyBreak)
    {
        struct Case
        {
            const char* Name;
            // Gets the journal as well as the victim, so that an action can create an object that
            // records into the same list.
            std::function<void(GameObject& victim, Journal& heard)> Act;
            Journal Heard;
            // At the step after.
            Journal Next;
        };
        // The zone pairs with the victim, then with the bystander (registration order); it hears
        // first, and acts on the victim after its recorder.
        const Journal victimGone{"Zone trigger2D Victim", "Zone trigger2D Bystander", "Bystander trigger2D Zone"};
        const Case cases[] = {
            {"deactivate", [](GameObject& victim, Journal&) { victim.SetActive(false); }, victimGone, {}},
            {"destroy", [](GameObject& victim, Journal&) { Object::Destroy(&victim); }, victimGone, {}},
            {"disable its collider", [](GameObject& victim, Journal&) { victim.GetComponent<Collider2D>()->SetEnabled(false); },
             victimGone, {}},
            {"destroy the bystander, of a later pair",
             [](GameObject& victim, Journal&) { Object::Destroy(victim.GetScene().Find("Bystander")); },
             {"Zone trigger2D Victim", "Victim trigger2D Zone"}, {}},
            // A collider made during the callbacks pairs from the next step on.
            {"add a collider in the zone",
             [](GameObject& victim, Journal& heard) {
                 // At (0, 0.5) with radius 0.25 the newcomer lies inside the zone. It is about
                 // 1.12 from both the victim and the bystander, more than the 0.5 their radii add
                 // up to, so the zone is the only thing it can meet.
                 GameObject& newcomer = Place(victim.GetScene(), "Newcomer", {0, 0.5f, 0});
                 newcomer.AddComponent<CircleCollider2D>().SetRadius(0.25f);
                 newcomer.AddComponent<ContactRecorder>(heard);
             },
             {"Zone trigger2D Victim", "Victim trigger2D Zone", "Zone trigger2D Bystander", "Bystander trigger2D Zone"},
             {"Zone trigger2D Newcomer", "Newcomer trigger2D Zone"}},
        };
        for (const Case& c : cases)
        {
            Scene local;
            Journal heard;
            GameObject& zone = Place(local, "Zone", {0, 0, 0});
            zone.AddComponent<BoxCollider2D>().SetSize({2, 2});
            zone.GetComponent<Collider2D>()->SetIsTrigger(true);
            zone.AddComponent<Rigidbody2D>();
            // Creates the victim before the bystander, which fixes the order of the two pairs.
            // Their centres lie on the zone's left and right edges, so both overlap it from the
            // first step.
            for (const auto& [name, x] : {std::pair{"Victim", -1.0f}, std::pair{"Bystander", 1.0f}})
            {
                GameObject& object = Place(local, name, {x, 0, 0});
                object.AddComponent<CircleCollider2D>().SetRadius(0.25f);
                object.AddComponent<ContactRecorder>(heard);
            }
            zone.AddComponent<ContactRecorder>(heard);
            // Adapts the two-argument action to the single-argument callback. The captured
            // references stay valid because the scene is stepped only within this loop iteration.
            zone.AddComponent<OnEnterDo>("Victim", [&heard, &c](GameObject& victim) { c.Act(victim, heard); });

            local.Step(FRAME);
            EXPECT_EQ(heard, c.Heard) << c.Name;
            heard.clear();
            local.Step(FRAME);
            // Pairs that survived the first step are still touching and stay silent, so only a
            // pair with a newly made collider may appear here.
            EXPECT_EQ(heard, c.Next) << c.Name;
        }
    }
}
