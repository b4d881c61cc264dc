// A steady frame of a busy world allocates nothing on the heap.
#include "platform/core/Engine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += Time::DeltaTime(); }
    void FixedUpdate() override { GetTransform().SetLocalRotation(AngleAxis(angle, Vec3::Up)); }
    void LateUpdate() override { angle *= 0.999f; }
};

// Each pass suspends in two ways, on the next frame and on a timed wait, so the measured frames
// cover both kinds of resume.
struct Ticker : Component {
    int ticks = 0;
    static Routine Tick(Ticker* self) {
        while (true) {
            ++self->ticks;
            co_await NextFrame();
            co_await WaitForSeconds(0.01);
        }
    }
    void Start() override { StartRoutine(Tick(this), "tick"); }
};

struct Listener : Component {
    // Must be set before Start runs. The test assigns it right after AddComponent, which works
    // because Start waits for the first frame.
    Event<int>* source = nullptr;
    Subscription token;
    int sum = 0;
    void Start() override { token = source->Subscribe([this](int v) { sum += v; }); }
    void Update() override { source->Invoke(1); }
};
} // namespace

TEST(SteadyState, FramesAllocateNothing) {
    {
        Testing::AllocationScope control; // the counter does see allocations
        auto probe = std::make_unique<int>(1);
        EXPECT_EQ(control.Count(), 1u);
    }
    World world;
    Event<int> shared;
    // All 200 listeners share one event and each invokes it every frame, which makes 40,000
    // handler calls a frame.
    for (int i = 0; i < 200; ++i) {
        GameObject* parent = world.CreateObject("parent");
        GameObject* child = world.CreateObject("child", parent);
        child->AddComponent<Spinner>();
        child->AddComponent<Ticker>();
        parent->AddComponent<Listener>()->source = &shared;
    }
    for (int i = 0; i < 10; ++i) world.RunFrame(1.0 / 60.0); // warm up: starts, routines, first waits

    Testing::AllocationScope scope;
    for (int i = 0; i < 120; ++i) world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(scope.Count(), 0u);
    // Guards against a world that allocates nothing because it does nothing. A tick takes two
    // frames at 1/60 s, so 120 frames give about 60.
    EXPECT_GT(world.FindObjectOfType<Ticker>()->ticks, 30);
}

TEST(SteadyState, ShowingAndHidingAfterTheFirstTimeAllocatesNothing) {
    // A label hidden a moment after it was shown, mid-fight, as the hit announcements are.
    World world;
    GameObject* panel = world.CreateObject("panel");
    GameObject* label = world.CreateObject("label", panel);
    GameObject* icon = world.CreateObject("icon", label);
    Spinner* spinner = icon->AddComponent<Spinner>();
    // The first hide and show happen before counting starts, so whatever they set up once is left
    // out.
    label->SetActive(false);
    label->SetActive(true);
    world.RunFrame(1.0 / 60.0);

    Testing::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        // Only the label is toggled; the icon and its Spinner follow through the hierarchy.
        label->SetActive(false);
        world.RunFrame(1.0 / 60.0);
        label->SetActive(true);
        world.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_TRUE(icon->ActiveInHierarchy());
    EXPECT_GT(spinner->angle, 0.0f) << "the icon ran while it was shown";
}
