// The session container: made on demand, one live fight at a time from the real session
// template, its end, the camera transition hand-over and the closing flag.
#include "platform/core/Log.h"
#include "session/GameSessionContainer.h"
#include "session/RoundTimer.h"
#include "session/SessionTestKit.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

TEST_F(SessionTest, ContainerIsMadeOnDemandAndRemadeOnceGone) {
    EXPECT_FALSE(world->Find(GameSessionContainer::OBJECT_NAME));
    Ref<GameSessionContainer> first = GameSessionContainer::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject().Name(), "GAME_SESSION_CONTAINER");
    EXPECT_EQ(GameSessionContainer::Instance(), first);
    // The object lives until the frame ends; after that the old reference reads as null and
    // Instance makes a new container instead of returning the dead one.
    world->Destroy(&first->GetGameObject());
    Frames(1);
    EXPECT_FALSE(first);
    Ref<GameSessionContainer> second = GameSessionContainer::Instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

TEST_F(SessionTest, FightStartsFromTheSessionTemplateAndEndsByTheContainer) {
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    int started = 0, ended = 0;
    // The tokens stay in scope for the whole test, so both counters cover both fights.
    auto a = container->OnSessionStartEvent.Subscribe([&] { ++started; });
    auto b = container->OnSessionEndedEvent.Subscribe([&] { ++ended; });

    LogCapture capture;
    // The session object, its manager and the start event are all there when this call returns; no
    // frame is needed.
    container->StartGameSession();
    Ref<GameObject> session = container->GameSessionObject();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->Parent(), &container->GetGameObject());
    EXPECT_EQ(started, 1);
    Ref<GameManager> manager = GameManager::Current();
    ASSERT_TRUE(manager);
    // The manager sits on the session's root object, so destroying the session takes the manager
    // with it.
    EXPECT_EQ(&manager->GetGameObject(), session.Get());
    EXPECT_TRUE(session->GetComponent<RoundTimer>());
    EXPECT_EQ(manager->GameSettings()->AssetPath(), "Scriptables/Settings/GameSettings");
    EXPECT_FALSE(capture.Contains("no game settings")) << "the template refers to the authored settings";

    // A refused start raises no event and logs a message instead.
    container->StartGameSession();
    EXPECT_EQ(started, 1) << "one live fight at a time";
    EXPECT_TRUE(capture.Contains("a fight is already running"));

    // One frame before the tap lets the new manager run first, and one after it lets the tap be
    // read.
    Frames(1);
    Tap();
    Frames(1);
    EXPECT_TRUE(manager->SessionStarted()) << "the authored session waits for the first press";

    container->StopGameSession(true);
    EXPECT_EQ(ended, 1);
    // The container lets go of the session at once, while the object itself lasts until the end of
    // the frame. Code holding its own reference can still see it in between.
    EXPECT_FALSE(container->GameSessionObject());
    Frames(1);
    EXPECT_FALSE(session) << "destroyed at the end of the frame";
    EXPECT_FALSE(manager);

    // Starting works again after a stop, so the "already running" refusal depends on the live
    // session and not on a one-time flag.
    container->StartGameSession();
    EXPECT_EQ(started, 2);
    container->StopGameSession(false);
    Frames(1);
    EXPECT_EQ(ended, 1) << "stopping the wrong way raises nothing";
}

TEST_F(SessionTest, QuittingMarksTheApplicationAsClosingUntilANewContainerIsMade) {
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    EXPECT_FALSE(GameSessionContainer::ApplicationIsClosing());
    Application::NotifyQuitting();
    EXPECT_TRUE(GameSessionContainer::ApplicationIsClosing());
    // Removed at once so that the next Instance call really makes a container; returning the
    // existing one would not clear the flag.
    world->DestroyImmediate(&container->GetGameObject());
    GameSessionContainer::Instance();
    EXPECT_FALSE(GameSessionContainer::ApplicationIsClosing());
}

struct CameraCase {
    const char* name;
    bool hostHasChild;
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraTransition : public SessionTest, public ::testing::WithParamInterface<CameraCase> {};

// The host is 2 up and 5 along world z from the car point, which is turned 90 degrees about the up
// axis. In the car point's space this becomes (-5, 2, 0), and the host's 180 degrees become 180 -
// 90 = 90.
TEST_P(CameraTransition, IsCapturedRelativeToTheCarPointAndReadOnce) {
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    GameObject* carPoint = world->CreateObject("carPoint");
    carPoint->GetTransform().SetPositionAndRotation({10, 0, 0}, AngleAxis(90, Vec3::Up));
    GameObject* host = world->CreateObject("host");
    host->GetTransform().SetPositionAndRotation({10, 2, 5}, AngleAxis(180, Vec3::Up));
    if (GetParam().hostHasChild) {
        GameObject* camera = world->CreateObject("camera", host);
        // The camera's pose is set relative to the host and must come back with the same numbers,
        // untouched by the car point.
        camera->GetTransform().SetLocalPosition({0, 1, -3});
        camera->GetTransform().SetLocalRotation(AngleAxis(15, Vec3::Right));
    }
    EXPECT_FALSE(container->UseCameraTransition());
    container->WriteCameraTransitionData(host->GetTransform(), carPoint->GetTransform());
    EXPECT_TRUE(container->UseCameraTransition());

    const auto data = container->ReadAndClearCameraTransitionData();
    // Reading clears the request to use the transition, not the stored poses, so callers must
    // check UseCameraTransition before they read.
    EXPECT_FALSE(container->UseCameraTransition());
    // 5 ahead of the car point in the world is 5 to its left once it faces right.
    EXPECT_NEAR(data.SavedHostPos.x, -5.0f, 1e-4f);
    EXPECT_NEAR(data.SavedHostPos.y, 2.0f, 1e-4f);
    EXPECT_NEAR(data.SavedHostPos.z, 0.0f, 1e-4f);
    EXPECT_NEAR(QuatAngle(data.SavedHostRotation, AngleAxis(90, Vec3::Up)), 0.0f, 0.05f);
    if (GetParam().hostHasChild) {
        EXPECT_NEAR(glm::length(data.SavedCameraPos - Vector3(0, 1, -3)), 0.0f, 1e-5f);
        EXPECT_NEAR(QuatAngle(data.SavedCameraRotation, AngleAxis(15, Vec3::Right)), 0.0f, 0.05f);
    } else {
        // Without a child the camera pose is all zeros. A zero quaternion is not the identity and
        // describes no rotation, so it can't be applied as one.
        EXPECT_EQ(data.SavedCameraPos, Vec3::Zero);
        EXPECT_EQ(data.SavedCameraRotation, Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    }

    const auto again = container->ReadAndClearCameraTransitionData();
    EXPECT_EQ(again.SavedHostPos, data.SavedHostPos) << "the data stays stored";
    EXPECT_EQ(again.SavedCameraRotation, data.SavedCameraRotation);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraTransition,
                         ::testing::Values(CameraCase{"HostWithCamera", true}, CameraCase{"HostWithoutChildren", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
