// The fight camera in a whole fight from the real session template: ready once the
// player's car exists (no menu transition), following it; idle while the player is dead,
// following the new car after the respawn; the tuning panel's values applied; and the
// lens widened by the player's nitro.
#include "camera/CameraController.h"
#include "camera/CameraParameters.h"
#include "drivers/PlayerController.h"
#include "platform/render/VirtualCamera.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"
#include "vehicle/NitroBooster.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class CameraFightTest : public SessionFixture {
protected:
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        for (int i = 0; i < 120 && !(GameManager::Current() && GameManager::Current()->SessionStarted()); ++i) Frames(1);
        ASSERT_TRUE(GameManager::Current() && GameManager::Current()->SessionStarted());
        Frames(2);
    }
    CameraController* Camera() const { return CameraController::Current().Get(); }
};

} // namespace

TEST_F(CameraFightTest, FollowsThePlayerThroughDeathAndRespawn) {
    PlayerPrefs::SetFloat("CameraDistance", 20.0f);
    StartFight();
    ASSERT_TRUE(Camera());
    EXPECT_TRUE(Camera()->IsReady()) << "no menu transition: ready as soon as the player is";
    EXPECT_EQ(Camera()->State(), CameraController::CameraState::Follow);
    EXPECT_FLOAT_EQ(Camera()->SavedLocalPosition().z, -20.0f) << "the stored distance, from the panel's first run";
    VirtualCamera* rig = Camera()->GetComponent<VirtualCamera>();
    ASSERT_TRUE(rig);
    Ref<PlayerController> player = PlayerController::Current();
    EXPECT_EQ(rig->Follow().Get(), &player->GetGameObject());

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
