// Timed routines: each wait, the time scale, nesting, stopping and ownership.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Crashmoor;

namespace {
// Length of one test frame in seconds. The frame numbers expected below are worked out from it, so
// changing it shifts them.
constexpr double ROUTINE_FRAME = 0.02;

// Owns the routines under test and keeps their journal. Each note is prefixed with the frame it
// was made in, so "4:until" means the line ran during frame 4, and one comparison checks both
// order and timing.
struct Host : Component {
    std::vector<std::string> log;
    void Note(std::string s) { log.push_back(std::to_string(Time::FrameCount()) + ":" + s); }
    // Empties the log as it returns it, so each check sees just what was noted since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

// Passes through three kinds of wait in turn, with a note after each, so the log shows the frame
// in which each one resumed.
Routine Waits(Host* h, double seconds) {
    h->Note("begin");
    co_await WaitForSeconds(seconds);
    h->Note("after game wait");
    co_await NextFrame();
    h->Note("next frame");
    co_await WaitForEndOfFrame();
    h->Note("end of frame");
}

Routine RealWait(Host* h, double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    h->Note("real");
}

// Holds a pointer to the caller's flag, which must outlive the routine. The condition is a named
// local, so it lives in the coroutine frame for as long as the wait needs it.
Routine Until(Host* h, const bool* flag) {
    auto ready = [flag] { return *flag; };
    co_await WaitUntil(ready);
    h->Note("until");
}

// Awaits its child before its own NextFrame, so each level finishes one frame after the level
// below it.
Routine Inner(Host* h, int depth) {
    h->Note("inner " + std::to_string(depth));
    if (depth > 0) co_await Inner(h, depth - 1);
    co_await NextFrame();
    h->Note("inner done " + std::to_string(depth));
}

Routine Outer(Host* h) {
    co_await Inner(h, 1);
    h->Note("outer done");
}

// Has no timed wait at any depth, so the whole chain can finish inside StartRoutine. Just the
// deepest level writes a note.
Routine Immediate(Host* h, int depth) {
    if (depth > 0) co_await Immediate(h, depth - 1);
    if (depth == 0) h->Note("bottom");
}

// Takes the shared_ptr by value, so the coroutine frame owns a reference. The tests read
// use_count() to learn whether that frame was destroyed, and the number itself to learn how often
// the loop ran.
Routine Forever(Host* h, std::shared_ptr<int> resource) {
    while (true) {
        ++*resource;
        co_await NextFrame();
    }
    h->Note("never");
}

using Lines = std::vector<std::string>;

// The world is declared before the host because members are initialised in order and the host is
// created in that world.
struct RoutineTest : ::testing::Test {
    World world;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(ROUTINE_FRAME);
    }
};
} // namespace

// Frame 1 runs first so that the wait starts at game time 0.02 instead of 0, which shows that it
// counts from its own start.
TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    world.RunFrame(ROUTINE_FRAME); // frame 1
    host->StartRoutine(Waits(host, 0.05), "waits");
    EXPECT_EQ(host->Take(), (Lines{"1:begin"})) << "runs at once up to its first wait";
    Frames(2); // frames 2, 3: game time 0.04, 0.06 -> the wait began at 0.02, ends at 0.07
    EXPECT_TRUE(host->Take().empty());
    Frames(1); // frame 4, time 0.08
    EXPECT_EQ(host->Take(), (Lines{"4:after game wait"}));
    Frames(1);
    EXPECT_EQ(host->Take(), (Lines{"5:next frame", "5:end of frame"})) << "end of frame is the same frame";
}

// Real time reaches 0.04 in frame 2, past the 0.03 wait, while game time stays at 0 through frame
// 5. With the scale back at 1, frames 6 and 7 bring game time to 0.02 and 0.04, so the game wait
// ends in frame 7.
TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
    host->StartRoutine(Waits(host, 0.03), "game");
    host->StartRoutine(RealWait(host, 0.03), "real");
    // Drops the "begin" note that the game routine writes on starting.
    host->Take();
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(host->Take(), (Lines{"2:real"}));
    EXPECT_EQ(Time::Now(), 0.0);
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(host->Take(), (Lines{"7:after game wait"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedFromTheNextFrame) {
    bool flag = true;
    host->StartRoutine(Until(host, &flag), "until");
    EXPECT_TRUE(host->Take().empty()) << "even a true condition waits one frame";
    // Cleared before the first frame runs, so the value the flag had at the start must not count.
    // Frames 1 to 3 see false and frame 4 sees true.
    flag = false;
    Frames(3);
    EXPECT_TRUE(host->Take().empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host->Take(), (Lines{"4:until"}));
}

// Starting runs down through both Inner levels to the first wait. Depth 0 ends in frame 1, and
// depth 1 then begins its own wait, which ends in frame 2 and lets Outer finish in that same
// frame.
TEST_F(RoutineTest, NestedRoutinesRunInPlace) {
    host->StartRoutine(Outer(host), "outer");
    EXPECT_EQ(host->Take(), (Lines{"0:inner 1", "0:inner 0"}));
    Frames(1);
    EXPECT_EQ(host->Take(), (Lines{"1:inner done 0"}));
    Frames(1);
    EXPECT_EQ(host->Take(), (Lines{"2:inner done 1", "2:outer done"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// If each of the 20000 levels started or resumed the next through an ordinary nested call, the
// native stack would grow with the depth. A change to how routines are resumed has to keep this
// test passing.
TEST_F(RoutineTest, DeepChainsThatFinishAtOnceDoNotOverflowTheStack) {
    const RoutineHandle h = host->StartRoutine(Immediate(host, 20000), "deep");
    EXPECT_EQ(host->Take(), (Lines{"0:bottom"}));
    EXPECT_FALSE(h) << "finished at once";
}

TEST_F(RoutineTest, StopEndsTheRoutineAndReleasesItsFrame) {
    auto resource = std::make_shared<int>(0);
    const RoutineHandle h = host->StartRoutine(Forever(host, resource), "forever");
    Frames(3);
    // One increment on starting, before the first wait, and one in each of the three frames.
    EXPECT_EQ(*resource, 4);
    EXPECT_TRUE(host->IsRoutineRunning(h));
    host->StopRoutine(h);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    EXPECT_EQ(resource.use_count(), 1) << "the coroutine frame and its locals are gone";
    Frames(2);
    EXPECT_EQ(*resource, 4);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrObject) {
    auto resource = std::make_shared<int>(0);
    host->StartRoutine(Forever(host, resource), "a");
    world.Destroy(host);
    // Destroy is given a frame to take effect before the check, whereas DestroyImmediate further
    // down is checked straight away.
    Frames(1);
    EXPECT_EQ(resource.use_count(), 1);

    GameObject* o = world.CreateObject("o");
    auto* h2 = o->AddComponent<Host>();
    h2->StartRoutine(Forever(h2, resource), "b");
    o->SetActive(false);
    EXPECT_EQ(resource.use_count(), 1) << "deactivation stops routines";
    o->SetActive(true);
    // Frames are run after reactivation to show that the stopped routine is not resumed.
    Frames(2);
    EXPECT_EQ(world.Routines().Count(), 0u) << "and they do not come back";

    h2->StartRoutine(Forever(h2, resource), "c");
    world.DestroyImmediate(o);
    EXPECT_EQ(resource.use_count(), 1);
}

// The routine is still executing when it is stopped and its owner destroyed, so its coroutine
// frame must last until the body returns. The body touches nothing of self after DestroyImmediate.
TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwner) {
    struct Self : Component {
        static Routine Run(Self* self) {
            co_await NextFrame();
            self->StopAllRoutines();
            self->GetWorld().DestroyImmediate(&self->GetGameObject());
        }
    };
    GameObject* o = world.CreateObject("self");
    auto* s = o->AddComponent<Self>();
    s->StartRoutine(Self::Run(s), "self");
    Ref<GameObject> ref(o);
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    LogCapture capture;
    host->GetGameObject().SetActive(false);
    auto resource = std::make_shared<int>(0);
    // The Routine object is built before StartRoutine can refuse it. The count staying 0 shows
    // that the body did not run even to its first wait, and the use count of 1 shows that the
    // refused coroutine frame was released.
    EXPECT_FALSE(host->StartRoutine(Forever(host, resource), "inactive"));
    EXPECT_EQ(*resource, 0);
    EXPECT_EQ(resource.use_count(), 1);
    EXPECT_TRUE(capture.Contains("inactive"));
}
