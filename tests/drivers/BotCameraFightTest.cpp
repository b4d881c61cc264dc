// The computer drivers see the fight's own camera, the one the session template brings: a
// bot stuck in front of it reverses, one stuck behind it is turned round in place. Each bot
// is held still in the air (a kinematic body) where the test puts it, out of reach of the
// other cars, so it counts as stuck from its first decision; its recovery is taken off, which
// would otherwise put it back on the floor before the bot's own rules have had their say. The
// player's car, which the camera follows, is held still as well.
#include "drivers/BotController.h"
#include "drivers/PlayerController.h"
#include "gadgets/CarRecovery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"
#include "vehicle/CarController.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class BotCameraFightTest : public SessionFixture {
protected:
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        for (int i = 0; i < 120 && !(GameManager::Current() && GameManager::Current()->SessionStarted()); ++i) Frames(1);
        ASSERT_TRUE(GameManager::Current() && GameManager::Current()->SessionStarted());
        for (int i = 0; i < 120 && !AllBotsDriving(); ++i) Frames(1);
        ASSERT_TRUE(AllBotsDriving());
    }
    bool AllBotsDriving() const {
        const auto bots = world->FindObjectsOfType<BotController>();
        if (bots.empty()) return false;
        for (const BotController* bot : bots)
            if (!bot->CarReady() || !bot->CarController()) return false;
        return true;
    }
    // The bot held still `ahead` units along the camera's view (negative: behind it), high
    // above the floor and facing the way the camera looks.
    void HoldAlongTheView(BotController& bot, const Camera& camera, float ahead) {
        const Transform& eye = camera.GetTransform();
        Vector3 forward = eye.Forward();
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        CarController* car = bot.CarController().Get();
        if (CarRecovery* recovery = bot.GetGameObject().GetComponentInChildren<CarRecovery>()) world->Destroy(recovery);
        car->Rigidbody()->SetIsKinematic(true);
        car->Relocate(eye.Position() + forward * ahead + Vec3::Up * 8.0f, LookRotation(forward, Vec3::Up));
    }
};

struct ViewCase {
    const char* name;
    float ahead; // units along the camera's view
    bool reverses;
    bool turned;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class BotCameraViewTest : public BotCameraFightTest, public ::testing::WithParamInterface<ViewCase> {};

} // namespace

// Six seconds of the fight: every decision past 1 s stuck sees where the bot is from the camera.
TEST_P(BotCameraViewTest, StuckBotReversesInViewAndTurnsOutOfView) {
    const ViewCase& c = GetParam();
    StartFight();
    const Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);
    BotController* bot = world->FindObjectsOfType<BotController>().front();
    // The player's car held still too, so that the camera following it keeps its view while
    // the other cars push it about.
    Ref<PlayerController> player = PlayerController::Current();
    ASSERT_TRUE(player && player->CarController());
    player->CarController()->Rigidbody()->SetIsKinematic(true);
    HoldAlongTheView(*bot, *camera, c.ahead);
    Frames(2);
    const Vector3 forward = bot->GetTransform().Forward();
    bool reversed = false, turned = false;
    for (int i = 0; i < 360 && bot->CarController(); ++i) {
        Frames(1);
        reversed = reversed || bot->CarController()->AcceleratorStatus() == AcceleratorStatus::Backway;
        turned = turned || glm::dot(bot->GetTransform().Forward(), forward) < 0.0f;
    }
    EXPECT_EQ(reversed, c.reverses);
    EXPECT_EQ(turned, c.turned);
}

INSTANTIATE_TEST_SUITE_P(Bots, BotCameraViewTest,
                         ::testing::Values(ViewCase{"InFrontOfTheCamera", 25.0f, true, false},
                                           ViewCase{"BehindTheCamera", -25.0f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
