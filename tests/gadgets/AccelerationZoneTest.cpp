// Acceleration zones: the push along the zone whatever the car's mass, the controls taken
// over and given back, the camera's lift for the player, and killed cars forgotten.
#include "camera/CameraController.h"
#include "damage/ModelController.h"
#include "gadgets/GadgetsTestKit.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "vehicle/CarBehaviourScript.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Drives acceleration zones through the physics of the kit's world and checks their effect on the
// car's velocity, its controls and the camera. A zone takes hold of a car while steps run, so the
// tests step at least once after starting the session before they ask Holds. From then on the car
// is pushed and its controls are blocked, until it leaves or is killed; the end of the session
// stops the push alone. A zone needs a game manager to stay alive, so tests that keep one create
// the manager first.
class AccelerationZoneTest : public GadgetsTestKit {};

// The force is an acceleration, so the mass must not show in the result; it varies between cases
// to prove that.
struct PushCase {
    const char* name;
    float mass;
    float force; // m/s^2
    float yaw;   // degrees
};

class ZonePushTest : public AccelerationZoneTest, public ::testing::WithParamInterface<PushCase> {};

// High above the ground, so that only the zone moves the car sideways.
TEST_P(ZonePushTest, PushesAlongTheZoneWhateverTheMass) {
    const PushCase& c = GetParam();
    Manager();
    // The box is 400 wide so that the car cannot leave it during the run: even at 60 m/s^2 it
    // moves only some 8 m in half a second.
    AccelerationZone* zone = Zone({0.0f, 50.0f, 0.0f}, {400.0f, 40.0f, 400.0f}, c.yaw, c.force);
    CarController* car = Car({0.0f, 50.0f, 0.0f});
    car->Rigidbody()->SetMass(c.mass);
    StartSession();
    Steps(1);
    ASSERT_TRUE(zone->Holds(*car));
    // Taken after the first step, so the 25 steps that follow are the whole of the measured gain.
    const Vector3 before = car->Rigidbody()->Velocity();
    Steps(25);
    const Vector3 gained = car->Rigidbody()->Velocity() - before;
    // Speed gained is acceleration times time: 25 m/s^2 over 25 steps of 0.02 s is 12.5 m/s. A yaw
    // of 90 turns forward, +z, into +x, so all of it then appears in x.
    const Vector3 expected = AngleAxis(c.yaw, Vec3::Up) * Vec3::Forward * (c.force * 25 * STEP);
    // The margin is 5% of the full push, 0.625 m/s for a force of 25, and also limits drift on an
    // axis that should gain nothing. The y axis is not compared, since the car is in free fall.
    EXPECT_NEAR(gained.x, expected.x, 0.05f * c.force * 25 * STEP);
    EXPECT_NEAR(gained.z, expected.z, 0.05f * c.force * 25 * STEP);
}

// The first two cases share a force but differ fivefold in mass, so a push that depended on mass
// would fail one of them. The names become part of the test names, where only letters and digits
// are suitable.
INSTANTIATE_TEST_SUITE_P(Zones, ZonePushTest,
                         ::testing::Values(PushCase{"LightCarForward", 200.0f, 25.0f, 0.0f},
                                           PushCase{"HeavyCarSideways", 1000.0f, 25.0f, 90.0f},
                                           PushCase{"StrongDiagonal", 200.0f, 60.0f, -45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccelerationZoneTest, TakesTheControlsAndGivesThemBackOnLeavingEvenAfterTheSession) {
    Ground();
    Manager();
    AccelerationZone* zone = Zone({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f}, 0.0f, 20.0f);
    CarController* car = Car({0.0f, REST_HEIGHT, 0.0f});
    StartSession();
    Steps(1);
    ASSERT_TRUE(zone->Holds(*car));
    EXPECT_TRUE(car->ControlsBlocked());
    // The request is made while the zone holds the car and must be dropped, leaving the target at
    // 0.
    car->ChangeSteerValue(1.0f);
    EXPECT_EQ(car->SteerTarget(), 0.0f) << "the driver cannot steer in the zone";
    Manager()->ChangeGameState(GameState::Complete);
    EXPECT_FALSE(zone->SessionStarted());
    const Vector3 before = car->Rigidbody()->Velocity();
    Steps(5);
    // The zone points along +z. Five more steps at 20 m/s^2 would add 2 m/s, ten times the margin.
    EXPECT_NEAR(car->Rigidbody()->Velocity().z, before.z, 0.2f) << "no push once the session ended";
    // The box ends 3 m from its centre, so 20 m is well outside. The car was still held when the
    // session ended, and leaving must free its controls all the same.
    car->Rigidbody()->GetTransform().SetPosition({20.0f, REST_HEIGHT, 0.0f});
    Steps(2);
    EXPECT_FALSE(zone->Holds(*car));
    EXPECT_FALSE(car->ControlsBlocked());
}

TEST_F(AccelerationZoneTest, AKilledCarIsForgottenAndNeverPushed) {
    Ground();
    Manager();
    AccelerationZone* zone = Zone({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f}, 90.0f, 50.0f);
    CarController* car = Car({0.0f, REST_HEIGHT, 0.0f});
    // Fetched before the kill, because the wreck's speed is read from the body afterwards.
    Rigidbody* body = car->Rigidbody();
    StartSession();
    Steps(1);
    ASSERT_TRUE(zone->Holds(*car));
    car->Kill();
    // Checked without a step in between: the zone has to drop the car during the kill itself.
    EXPECT_EQ(zone->CarCount(), 0u);
    const float sideways = body->Velocity().x;
    Steps(10); // the wreck still lies in the zone: nothing drives it
    // The zone pushes along +x, and ten steps at 50 m/s^2 would add 10 m/s. Only an upper limit is
    // set, so a wreck that slows down passes too.
    EXPECT_LT(body->Velocity().x, sideways + 0.5f);
}

TEST_F(AccelerationZoneTest, RemovesItselfWhenNoFightRuns) {
    AccelerationZone* zone = Zone({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f}, 0.0f, 20.0f);
    // The object is kept because it outlives its component; the zone pointer is not to be used
    // once the frames have run.
    GameObject& object = zone->GetGameObject();
    Frames(2);
    EXPECT_EQ(object.GetComponent<AccelerationZone>(), nullptr);
}

// The player's own car (built by its driver in the kit's arena) and the fight camera.
class ZoneCameraTest : public AccelerationZoneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Arena(true));
        auto rigObject = world->CreateDetached("CameraRig");
        GameObject* eye = world->CreateObject("Camera");
        eye->GetTransform().SetLocalPosition({0.0f, 5.0f, -12.0f});
        eye->AddComponent<Camera>();
        GameObject* rig = world->Adopt(std::move(rigObject), nullptr);
        eye->SetParent(rig, false);
        virtualCamera = rig->AddComponent<VirtualCamera>();
        rig->AddComponent<CameraController>();
        // The driver builds the car during these steps, so the player's controller is looked up
        // after them.
        Steps(5);
        CarBehaviourScript* player = world->FindObjectOfType<CarBehaviourScript>();
        ASSERT_TRUE(player);
        car = player->CarController().Get();
        ASSERT_TRUE(car && car->IsPlayersCar());
        // This car does not come from the kit's Car(), which would have tagged it; without the tag
        // the zone's volume would not see it.
        if (GameObject* body = car->ModelController()->GetGameObject().Find("Body")) body->SetTag("Car");
        StartSession();
        // Lets the car and camera settle before the height is recorded, as both camera checks
        // measure against it to within a millimetre.
        Steps(30);
        restingHeight = virtualCamera->CameraLocalPosition().y;
    }
    VirtualCamera* virtualCamera = nullptr;
    CarController* car = nullptr;
    float restingHeight = 0.0f;
};

TEST_F(ZoneCameraTest, TheCameraRisesForThePlayerInTheZoneAndComesDownAfterTheLanding) {
    const Vector3 at = car->Position();
    // A zone just ahead of the car, pushing it on, with a 1.5 m camera lift.
    Zone(at + Vector3(0.0f, 0.5f, 0.0f), {6.0f, 3.0f, 6.0f}, 0.0f, 1.0f, 1.5f);
    // The full lift has to be reached within three steps. The push of 1 m/s^2 hardly moves the car
    // in that time, so it is still inside.
    Steps(3);
    EXPECT_NEAR(virtualCamera->CameraLocalPosition().y, restingHeight + 1.5f, 1e-3f);
    car->Rigidbody()->GetTransform().SetPosition(at + Vector3(20.0f, 0.0f, 0.0f));
    // The lift lasts until the car has landed, not just until it leaves the zone, so it gets 0.6 s
    // to come down.
    Steps(30);
    EXPECT_FALSE(car->ControlsBlocked());
    EXPECT_NEAR(virtualCamera->CameraLocalPosition().y, restingHeight, 1e-3f) << "landed: the lift ends";
}

} // namespace
