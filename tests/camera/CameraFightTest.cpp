// The fight camera in a whole fight from the real session template: ready once the
// player's car exists (no menu transition), following it; idle while the player is dead,
// following the new car after the respawn; and the tuning panel's values applied.
#include "camera/CameraController.h"
#include "camera/CameraParameters.h"
#include "drivers/PlayerController.h"
#include "platform/render/VirtualCamera.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"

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

TEST_F(CameraFightTest, NitroWidensTheLensAndItComesBack) {
    StartFight();
    ASSERT_TRUE(Camera());
    VirtualCamera* rig = Camera()->GetComponent<VirtualCamera>();
    // The lens is read before it widens and the expectation is a multiple of it, so the test holds
    // for whatever lens the content sets.
    const float basic = Camera()->BasicFov();
    Camera()->SetCameraFov(1.0f);
    EXPECT_FLOAT_EQ(rig->FieldOfView(), basic * 1.5f) << "the session's camera settings";
    Camera()->SetCameraFov(0.0f);
    EXPECT_FLOAT_EQ(rig->FieldOfView(), basic);
}
