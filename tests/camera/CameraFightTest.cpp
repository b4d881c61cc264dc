// The fight camera in a whole fight from the real session template: ready once the
// player's car exists (no menu transition), following it; idle while the player is dead,
// following the new car after the respawn; the tuning panel's values applied; and the
// lens widened by the player's nitro; and the camera kept inside the arena's walls.
#include "camera/CameraController.h"
#include "camera/CameraParameters.h"
#include "drivers/PlayerController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"
#include "vehicle/NitroBooster.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// Each test plays a real fight: StartFight opens the session, taps past the start and waits until
// the game manager reports it as started. The tests then read the camera through its static
// Current, so nothing here owns it. Driving one car to its death and waiting for the next shows
// the camera leaving and entering its follow state.
class CameraFightTest : public SessionFixture {
protected:
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        // The wait ends after 120 frames at most, so a session that never starts fails the check
        // below and does not hang. Current is tested first because there may be no manager yet.
        for (int i = 0; i < 120 && !(GameManager::Current() && GameManager::Current()->SessionStarted()); ++i) Frames(1);
        ASSERT_TRUE(GameManager::Current() && GameManager::Current()->SessionStarted());
        Frames(2);
    }
    CameraController* Camera() const { return CameraController::Current().Get(); }
};

} // namespace

TEST_F(CameraFightTest, FollowsThePlayerThroughDeathAndRespawn) {
    // The value must be stored before the fight starts, since the panel reads it on its first run.
    // A distance of 20 arrives as z = -20.
    PlayerPrefs::SetFloat("CameraDistance", 20.0f);
    StartFight();
    ASSERT_TRUE(Camera());
    EXPECT_TRUE(Camera()->IsReady()) << "no menu transition: ready as soon as the player is";
    EXPECT_EQ(Camera()->State(), CameraController::CameraState::Follow);
    EXPECT_FLOAT_EQ(Camera()->SavedLocalPosition().z, -20.0f) << "the stored distance, from the panel's first run";
    VirtualCamera* rig = Camera()->GetComponent<VirtualCamera>();
    ASSERT_TRUE(rig);
    Ref<PlayerController> player = PlayerController::Current();
    // The target is the object of the PlayerController, which lives on through the respawn, while
    // the car it drives is replaced.
    EXPECT_EQ(rig->Follow().Get(), &player->GetGameObject());

    // The old car is kept for comparison, so the wait below ends only when the player has a car
    // and it is a different one.
    Ref<CarController> first = player->CarController();
    first->Kill();
    Frames(1);
    EXPECT_FALSE(Camera()->IsReady());
    EXPECT_EQ(Camera()->State(), CameraController::CameraState::Idle);
    for (int i = 0; i < 240 && !(player->CarController() && player->CarController() != first); ++i) Frames(1);
    Frames(2);
    EXPECT_TRUE(Camera()->IsReady());
    EXPECT_EQ(Camera()->State(), CameraController::CameraState::Follow);
    EXPECT_NE(player->CarController().Get(), nullptr);
}

// Through the real link: the player's nitro booster passes its effect to the fight camera.
TEST_F(CameraFightTest, NitroWidensTheLensAndItComesBack) {
    StartFight();
    ASSERT_TRUE(Camera());
    VirtualCamera* rig = Camera()->GetComponent<VirtualCamera>();
    const float basic = Camera()->BasicFov();
    ASSERT_FLOAT_EQ(rig->FieldOfView(), basic);
    NitroBooster* nitro = PlayerController::Current()->GetComponent<NitroBooster>();
    ASSERT_TRUE(nitro);
    nitro->Activate(2.0f);
    Frames(30);
    EXPECT_TRUE(nitro->IsNitroEnabled());
    EXPECT_NEAR(rig->FieldOfView(), basic * (1.0f + 0.5f * nitro->CameraFovEffect()), 1e-3f);
    EXPECT_GT(rig->FieldOfView(), basic * 1.2f) << "half a second into the burn";
    Frames(45);
    EXPECT_NEAR(rig->FieldOfView(), basic * 1.5f, 1e-3f) << "full nitro after a second: the session's 1.5 times";
    Frames(60);
    EXPECT_FALSE(nitro->IsNitroEnabled()) << "the forced burn is over";
    Frames(65);
    EXPECT_FLOAT_EQ(rig->FieldOfView(), basic) << "a second after the burn the lens is back";
}

// In the stadium of a fresh save: the player's car 8 m from the south wall, facing the
// middle, wants its camera far outside the wall; the camera stays inside, clear of the car's
// body, and sees the car. Driving off to the middle, it is back where the rig wants it.
TEST_F(CameraFightTest, BackedUpToAWallTheCameraStaysInsideAndSeesTheCar) {
    StartFight();
    ASSERT_TRUE(Camera());
    ASSERT_GT(Camera()->Occluders().WallCount(), 0u) << "the arena, as the camera sees it";
    Ref<PlayerController> player = PlayerController::Current();
    Rigidbody* body = player->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    auto placeCar = [&](const Vector3& at) {
        player->GetTransform().SetPositionAndRotation(at, QuatIdentity);
        body->SetVelocity(Vec3::Zero);
        body->SetAngularVelocity(Vec3::Zero);
    };
    const Vector3 eyeBefore = Camera()->GetCamera()->GetTransform().Position();
    placeCar(Vector3(0.0f, 0.6f, -28.0f));
    Frames(60);
    const Vector3 car = player->CarController()->Position();
    ASSERT_LT(car.z, -26.0f) << "the car stayed by the wall";
    const Vector3 eye = Camera()->GetCamera()->GetTransform().Position();
    EXPECT_NE(eye, eyeBefore);
    EXPECT_TRUE(Camera()->Occluders().InsideArena(eye)) << eye.x << " " << eye.y << " " << eye.z;
    EXPECT_FALSE(Camera()->CarOutOfSight());
    EXPECT_GT(glm::distance(eye, car), 3.0f) << "clear of the car";

    placeCar(Vector3(0.0f, 0.6f, 0.0f));
    Frames(150);
    VirtualCamera* rig = Camera()->GetComponent<VirtualCamera>();
    const Vector3 wanted = rig->GetTransform().TransformPoint(rig->CameraLocalPosition());
    EXPECT_LT(glm::distance(Camera()->GetCamera()->GetTransform().Position(), wanted), 1e-3f);
}
