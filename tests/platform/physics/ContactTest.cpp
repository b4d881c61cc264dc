/*
 * Drops, slides and crashes boxes and cars, and checks the contact hooks against the physics that
 * caused them: how often they fire, what points, normals and impulses they carry, and in what
 * order they run. A ContactProbe on an object records each hook, and the tests count or pick from
 * its entries after stepping. Probes are added before the first contact, since an entry made
 * earlier would be missed. Many expected values are worked out by hand from mass, speed and the
 * 0.02 s step, so changing the step length or a default material shifts them.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

TEST(PhysicsContacts, BeginAndEndFireOnceEachOnBothSides) {
    PhysicsScene scene;
    GameObject* ground = scene.Ground();
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    GameObject* box = scene.Box("Box", {0, 1.5f, 0}, {1, 1, 1}, 10.0f);
    auto* boxProbe = box->AddComponent<ContactProbe>();
    scene.Step(150); // falls, lands, rests
    // The count stays at one through all the steps the box spends at rest: an ongoing contact is
    // not a new one.
    EXPECT_EQ(boxProbe->Count("CollisionEnter"), 1);
    EXPECT_EQ(groundProbe->Count("CollisionEnter"), 1);
    EXPECT_EQ(boxProbe->Count("CollisionExit"), 0);
    // Two objects touching make one active contact, however many points they touch at.
    EXPECT_EQ(scene.physics.ActiveContactCount(), 1u);

    // Lifts the box clear of the ground in one move. Two steps are enough to report the end, and
    // too few for it to fall back and land again.
    box->GetComponent<Rigidbody>()->MovePosition({0, 5, 0});
    scene.Step(2);
    EXPECT_EQ(boxProbe->Count("CollisionExit"), 1);
    EXPECT_EQ(groundProbe->Count("CollisionExit"), 1);
    EXPECT_EQ(boxProbe->Count("CollisionEnter"), 1);
    EXPECT_EQ(scene.physics.ActiveContactCount(), 0u);
}

TEST(PhysicsContacts, PointsAndNormalsAreSeenFromEachSide) {
    PhysicsScene scene;
    GameObject* ground = scene.Ground();
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    GameObject* box = scene.Box("Box", {0, 1.0f, 0}, {1, 1, 1}, 10.0f);
    auto* boxProbe = box->AddComponent<ContactProbe>();
    scene.Step(60);
    const auto* mine = boxProbe->First("CollisionEnter");
    const auto* theirs = groundProbe->First("CollisionEnter");
    // First() gives null when no entry matches, so both are checked before they are read.
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->other, "Ground");
    EXPECT_EQ(theirs->other, "Box");
    ASSERT_FALSE(mine->contacts.empty());
    for (const ContactPoint& p : mine->contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f); // pushes the box up
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider.Get(), box->GetComponent<Collider>());
        EXPECT_EQ(p.otherCollider.Get(), ground->GetComponent<Collider>());
    }
    // The ground's record is the same hit seen from the other side: as many points, but with
    // normals and impulse reversed and the two colliders swapped. A hook can thus read its own
    // record without asking which side it is on.
    ASSERT_EQ(theirs->contacts.size(), mine->contacts.size());
    EXPECT_NEAR(theirs->contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(theirs->contacts[0].thisCollider.Get(), ground->GetComponent<Collider>());
    EXPECT_GT(mine->impulse.y, 0.0f);
    EXPECT_NEAR(theirs->impulse.y, -mine->impulse.y, 1e-4f);
}

TEST(PhysicsContacts, HeadOnImpulseMatchesTheMomentumExchanged) {
    PhysicsScene scene;
    scene.physics.SetGravity(Vec3::Zero);
    GameObject* light = scene.Box("Light", {-3, 1, 0}, {2, 1, 4}, 120.0f);
    GameObject* heavy = scene.Box("Heavy", {3, 1, 0}, {2, 1, 4}, 300.0f);
    auto* lightBody = light->GetComponent<Rigidbody>();
    auto* heavyBody = heavy->GetComponent<Rigidbody>();
    auto* probe = light->AddComponent<ContactProbe>();
    auto* heavyProbe = heavy->AddComponent<ContactProbe>();
    scene.Step();
    lightBody->SetVelocity({15, 0, 0});
    heavyBody->SetVelocity({-15, 0, 0});
    Vector3 before = lightBody->Velocity();
    // The loop stops right after the step that reports the hit, so `before` holds the speed from
    // just ahead of that step. The boxes are 4 m apart and close at 30 m/s, which takes about 7
    // steps; 50 is only a limit in case they never meet.
    for (int i = 0; i < 50 && probe->Count("CollisionEnter") == 0; ++i) {
        before = lightBody->Velocity();
        scene.Step();
    }
    ASSERT_EQ(probe->Count("CollisionEnter"), 1);
    // Mass times the change in velocity over that single step: the momentum the light box really
    // exchanged, against which the reported impulse is measured. The lower bound below works out
    // as 0.95 * 85.7 kg * 30 m/s, about 2443 N s.
    const Vector3 exchanged = (lightBody->Velocity() - before) * 120.0f;
    const Vector3 impulse = probe->First("CollisionEnter")->impulse;
    // The whole crash in the step that reports it: the reduced mass (120 * 300 / 420) times
    // the closing speed of 30 m/s stops them against each other.
    EXPECT_GT(glm::length(impulse), 0.95f * 120.0f * 300.0f / 420.0f * 30.0f);
    EXPECT_NEAR(impulse.x, exchanged.x, 0.02f * std::fabs(exchanged.x));
    EXPECT_NEAR(heavyProbe->First("CollisionEnter")->impulse.x, -impulse.x, 1e-2f);
    // Momentum is kept: 120 * 15 - 300 * 15.
    const float momentum = 120.0f * lightBody->Velocity().x + 300.0f * heavyBody->Velocity().x;
    // -2700 kg m/s, to the left, as the heavy box brings more momentum. Equal and opposite
    // impulses can't change the sum.
    EXPECT_NEAR(momentum, 120.0f * 15.0f - 300.0f * 15.0f, 5.0f);
}

struct WallCase {
    float speed;     // m/s
    float thickness; // m
};

class TunnelTest : public ::testing::TestWithParam<WallCase> {};

// At 80 m/s the car covers 1.6 m in a step, eight times the thickness of a 0.2 m wall, so a check
// for overlap at the end of each step could miss the wall altogether.
TEST_P(TunnelTest, FastCarStopsAtTheWall) {
    PhysicsScene scene;
    scene.Ground();
    scene.StaticBox("Wall", {0, 2, 20}, {20, 4, GetParam().thickness});
    CarParts car = scene.Car("Car", {0, 0.75f, 0}, 200.0f);
    auto* probe = car.body->AddComponent<ContactProbe>();
    scene.Step(5);
    car.rigidbody->SetVelocity({0, 0, GetParam().speed});
    scene.Step(100);
    // The wall is centred on z = 20, so its near face is half a thickness before that. The car's
    // centre must stay a further 1.9 m back, which rules out both passing through and sinking in
    // deeply.
    EXPECT_LT(car.body->GetTransform().Position().z, 20.0f - GetParam().thickness * 0.5f - 1.9f);
    // The hit is reported once, with the force of the crash.
    const auto* hit = probe->First("CollisionEnter", "Wall");
    ASSERT_NE(hit, nullptr);
    // The wall pushes against the direction of travel, hence the minus sign. At 80 m/s this asks
    // for at least 200 * 80 * 0.8 = 12800 N s in the one record; a crash spread over several steps
    // would fall short in its first.
    EXPECT_GT(-hit->impulse.z, 200.0f * GetParam().speed * 0.8f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsContacts, TunnelTest,
                         ::testing::Values(WallCase{40.0f, 0.2f}, WallCase{40.0f, 0.05f}, WallCase{80.0f, 0.2f},
                                           WallCase{15.0f, 1.0f}));

TEST(PhysicsContacts, SmallFastDebrisIsSweptAgainstThinWalls) {
    for (const float speed : {40.0f, 80.0f}) {
        for (const bool continuous : {true, false}) {
            PhysicsScene scene;
            scene.physics.SetGravity(Vec3::Zero);
            scene.StaticBox("Wall", {0, 2, 20}, {20, 4, 0.05f});
            GameObject* debris = scene.Box("Debris", {0, 2, 0}, {0.4f, 0.4f, 0.4f}, 5.0f);
            auto* body = debris->GetComponent<Rigidbody>();
            auto* probe = debris->AddComponent<ContactProbe>();
            body->SetContinuousCollision(continuous);
            scene.Step();
            body->SetVelocity({0, 0, speed});
            scene.Step(60);
            const float z = debris->GetTransform().Position().z;
            // With the sweep off, nothing is checked at 40 m/s. The box then moves 0.8 m per step,
            // while box and wall together are 0.45 m deep, so whether it is caught depends on
            // where the steps happen to fall.
            if (continuous) {
                // The near face is at 19.975 and the box reaches 0.2 ahead of its centre, so a
                // stopped box has its centre at about 19.775.
                EXPECT_LT(z, 19.8f) << speed;
                const auto* hit = probe->First("CollisionEnter", "Wall");
                ASSERT_NE(hit, nullptr) << speed;
                // The braking on the way in and the stop at the face make one hit: m v.
                EXPECT_NEAR(-hit->impulse.z, 5.0f * speed, 0.05f * 5.0f * speed) << speed;
            } else if (speed > 50.0f) {
                // Without the sweep, a 0.4 m box moving 1.6 m per step skips a 5 cm wall.
                EXPECT_GT(z, 25.0f);
            }
        }
    }
}

TEST(PhysicsContacts, BouncinessFadesOutWithImpactSpeed) {
    struct Case {
        float speed;
        float minRebound, maxRebound; // fraction of the closing speed that comes back
    };
    // Bounciness is 1 in all three cases, so the rebound differs by speed alone. At 3 m/s at least
    // 2.4 m/s must come back; at 30 m/s no more than 4.5 m/s may. The 1.01 leaves room for
    // rounding.
    for (const Case c : {Case{3.0f, 0.8f, 1.01f}, Case{10.0f, 0.3f, 0.7f}, Case{30.0f, 0.0f, 0.15f}}) {
        PhysicsScene scene;
        scene.physics.SetGravity(Vec3::Zero);
        GameObject* a = scene.Box("A", {-2, 1, 0}, {1, 1, 1}, 100.0f);
        GameObject* b = scene.Box("B", {2, 1, 0}, {1, 1, 1}, 100.0f);
        for (GameObject* o : {a, b}) {
            o->GetComponent<Collider>()->SetBounciness(1.0f);
            o->GetComponent<Collider>()->SetFriction(0.0f);
        }
        scene.Step();
        // Each box gets half the closing speed, in opposite directions.
        a->GetComponent<Rigidbody>()->SetVelocity({c.speed * 0.5f, 0, 0});
        b->GetComponent<Rigidbody>()->SetVelocity({-c.speed * 0.5f, 0, 0});
        // The gap is 3 m, so the slowest pair needs about 1 s to meet; 100 steps give it 2 s.
        scene.Step(100);
        const float parting = b->GetComponent<Rigidbody>()->Velocity().x - a->GetComponent<Rigidbody>()->Velocity().x;
        EXPECT_GE(parting / c.speed, c.minRebound) << c.speed;
        EXPECT_LE(parting / c.speed, c.maxRebound) << c.speed;
    }
}

TEST(PhysicsContacts, FastSlidingBoxBrakesByTheAverageFriction) {
    PhysicsScene scene;
    scene.Ground()->GetComponent<Collider>()->SetFriction(0.6f);
    GameObject* box = scene.Box("Box", {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, 5.0f);
    box->GetComponent<Collider>()->SetFriction(0.4f);
    auto* body = box->GetComponent<Rigidbody>();
    // Lets the box settle first, so that the slide starts from a steady contact.
    scene.Step(20);
    body->SetVelocity({0, 0, 20});
    scene.Step(50);
    // mu = (0.4 + 0.6) / 2: 20 m/s - 0.5 * 9.81 m/s^2 * 1 s.
    EXPECT_NEAR(body->Velocity().z, 20.0f - 0.5f * 9.81f, 0.3f);
    // Still at half its own height: the box has slid and not hopped. In the air it would lose no
    // speed to friction, and the sum above would not hold.
    EXPECT_NEAR(box->GetTransform().Position().y, 0.2f, 0.01f);
}

TEST(PhysicsContacts, ChildColliderReportsToItsObjectAndToTheBodys) {
    PhysicsScene scene;
    scene.Ground();
    GameObject* car = scene.world.CreateObject("Car");
    car->GetTransform().SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>()->SetMass(50.0f);
    auto* carProbe = car->AddComponent<ContactProbe>();
    GameObject* shell = scene.world.CreateObject("Shell", car);
    // The collider sits on the child and the body on the parent, so a hit concerns two objects,
    // and each is told once.
    shell->AddComponent<BoxCollider>()->SetSize({2, 1, 3});
    auto* shellProbe = shell->AddComponent<ContactProbe>();
    scene.Step(100);
    EXPECT_EQ(carProbe->Count("CollisionEnter"), 1);
    EXPECT_EQ(shellProbe->Count("CollisionEnter"), 1);
    ASSERT_FALSE(carProbe->entries[0].contacts.empty());
    // Even in the record of the body's object, thisCollider is the child's collider, so a hook on
    // the car can tell which part was hit.
    EXPECT_EQ(carProbe->entries[0].contacts[0].thisCollider.Get(), shell->GetComponent<Collider>());
}

TEST(PhysicsContacts, HooksMayDestroyWhatTheyHit) {
    PhysicsScene scene;
    GameObject* ground = scene.Ground();
    GameObject* a = scene.Box("A", {0, 1.0f, 0}, {1, 1, 1}, 10.0f);
    GameObject* b = scene.Box("B", {3, 1.0f, 0}, {1, 1, 1}, 10.0f);
    auto* probeA = a->AddComponent<ContactProbe>();
    auto* probeB = b->AddComponent<ContactProbe>();
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    World* world = &scene.world;
    // A destroys itself at once when it lands; B destroys the ground (deferred).
    probeA->onEnter = [world, a](const Collision&) { world->DestroyImmediate(a); };
    // Destroy() only marks the ground, which is still there for the rest of this hook, whereas A
    // is gone before its own hook returns.
    probeB->onEnter = [world](const Collision& c) {
        if (GameObject* other = c.GetGameObject()) world->Destroy(other);
    };
    // Both boxes start half a metre above the ground and so land together. The remaining hooks
    // have to be handed out although objects they concern are disappearing.
    scene.Step(60);
    EXPECT_EQ(scene.world.Find("A"), nullptr);
    EXPECT_EQ(scene.world.Find("Ground"), nullptr);
    // B keeps falling with nothing below; nothing was left dangling in the physics world.
    const float y = b->GetTransform().Position().y;
    scene.Step(10);
    EXPECT_LT(b->GetTransform().Position().y, y);
    // Losing the ground must not bring B another hit.
    EXPECT_EQ(probeB->Count("CollisionEnter"), 1);
    (void)groundProbe;
}

TEST(PhysicsContacts, IgnoredLayersPassThrough) {
    PhysicsScene scene;
    scene.Ground();
    GameObject* ghost = scene.Box("Ghost", {0, 1.0f, 0}, {1, 1, 1}, 10.0f);
    ghost->SetLayer(Layers::NameToLayer("CarPart"));
    GameObject* solid = scene.Box("Solid", {3, 1.0f, 0}, {1, 1, 1}, 10.0f);
    // Only this pair of layers is ignored. The solid box keeps its own layer and shows that the
    // ground still holds everything else.
    scene.physics.LayerMatrix().SetIgnore(Layers::NameToLayer("CarPart"), Layers::NameToLayer("Terrain"), true);
    scene.Step(60);
    // 60 steps of free fall make about 7 m, so a ghost that got through is far below -2.
    EXPECT_LT(ghost->GetTransform().Position().y, -2.0f);
    EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST(PhysicsContacts, ARemovedBodyComesBackWithoutStaleContacts) {
    PhysicsScene scene;
    scene.Ground();
    GameObject* box = scene.Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    auto* probe = box->AddComponent<ContactProbe>();
    scene.Step(30);
    // The box starts exactly on the ground, at half its height, and this first touch counts as an
    // enter too.
    ASSERT_EQ(probe->Count("CollisionEnter"), 1);
    box->SetActive(false);
    scene.Step(2);
    // Moved while inactive, so physics has no step in which it could see the old contact part in
    // the normal way.
    box->GetTransform().SetPosition({10, 3, 0});
    box->SetActive(true);
    // A single step from rest gives 9.81 * 0.02, about 0.2 m/s downwards. Anything left of the
    // force that held the box up would show as a slower fall.
    scene.Step();
    // Back in the air: the old contact ended (it was disabled in between) and no impulse
    // from the old resting contact pushes it.
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.02f, 0.05f);
    scene.Step(100);
    // The second landing is a new contact and is reported as one. If the old pair had been kept,
    // the count would stay at 1.
    EXPECT_EQ(probe->Count("CollisionEnter"), 2);
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

// Records, in one list, the physics-step and frame hooks of its object with the height its
// object stood at when the hook ran.
struct StepOrderProbe : Component {
    struct Entry {
        std::string hook;
        float y;
    };
    std::vector<Entry> entries;
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnCollisionEnter(const Collision&) override { Note("CollisionEnter"); }
    void OnTriggerEnter(Collider&) override { Note("TriggerEnter"); }
    void OnTriggerExit(Collider&) override { Note("TriggerExit"); }
    // Reads the height at the moment of the call, so two entries of one frame differ when the box
    // was moved between them.
    void Note(const char* hook) { entries.push_back({hook, GetGameObject().GetTransform().Position().y}); }
};

// Within each physics step: FixedUpdate, then the world steps (poses are written back), then
// contact and trigger hooks; all before the frame's Update.
TEST(PhysicsContacts, HooksComeAfterTheStepThatMadeThemAndBeforeUpdate) {
    PhysicsScene scene;
    scene.Ground();
    GameObject* zone = scene.StaticBox("Zone", {0, 2.0f, 0}, {4, 1, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* box = scene.Box("Box", {0, 4.0f, 0}, {1, 1, 1}, 5.0f);
    auto* probe = box->AddComponent<StepOrderProbe>();
    std::vector<std::string> seen;
    for (int frame = 0; frame < 100; ++frame) {
        // Emptied for each frame, so the first and last entries below belong to this frame alone.
        probe->entries.clear();
        scene.Step();
        const auto& e = probe->entries;
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e.front().hook, "FixedUpdate") << "frame " << frame;
        EXPECT_EQ(e.back().hook, "Update") << "frame " << frame;
        // Looks only at what lies between FixedUpdate and Update. In most frames that is nothing,
        // and the loop does not run.
        for (size_t i = 1; i + 1 < e.size(); ++i) {
            seen.push_back(e[i].hook);
            EXPECT_NE(e[i].hook, "FixedUpdate") << "one step a frame: hooks come after its FixedUpdate";
            // The same height as in FixedUpdate would mean that the hook ran before the new pose
            // was written back.
            EXPECT_NE(e[i].y, e.front().y) << e[i].hook << " in frame " << frame << " sees the box already moved";
        }
    }
    // The zone reaches from 1.5 to 2.5. The box, with half a metre on each side of its centre,
    // enters it below y = 3, leaves it below y = 1 and lands at 0.5, so these three come once each
    // and in this order over the 100 frames.
    EXPECT_EQ(seen, (std::vector<std::string>{"TriggerEnter", "TriggerExit", "CollisionEnter"}));
}

} // namespace
} // namespace Crashmoor::Testing
