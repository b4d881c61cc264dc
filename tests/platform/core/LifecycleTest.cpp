// Hook order, run-time additions, execution order, activation and deferred destruction.
#include "HookProbe.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;
using Entries = std::vector<std::string>;

namespace {
// Drives a world frame by frame and compares the hooks written to a journal, in exact order, with
// the expected list. Taking the journal also empties it, so each comparison covers only what
// happened since the last one. Creation and activation write at once, Start and the update hooks
// wait for a frame, and ordinary destruction waits for the frame's end. The journal is declared
// before the world so that it is still alive when the world shuts down.
constexpr double FRAME = 1.0 / 50.0; // one physics step per frame
}

TEST(Lifecycle, HooksRunInFrameOrder) {
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    GameObject* o = world.CreateObject("probe");
    o->AddComponent<HookProbe>(&j, "p");
    EXPECT_EQ(j.Take(), (Entries{"p.Awake", "p.OnEnable"}));

    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));

    // The object is only marked here, so it still gets a full frame of updates before its last two
    // hooks.
    world.Destroy(o);
    EXPECT_TRUE(j.Take().empty()) << "destruction waits for the end of the frame";
    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard every Update would add another probe and the second frame's list
            // would not match.
            if (done) return;
            done = true;
            // Adds to the object while the world is going through its updates. The new probe gets
            // neither Start nor LateUpdate until the next frame, even though LateUpdate is still
            // to come in this one.
            GetGameObject().AddComponent<HookProbe>(j, "late");
        }
    };
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Spawner>();
    s->j = &j;
    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"late.Awake", "late.OnEnable"})) << "creation runs at once, no update this frame";
    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

namespace {
// Execution order is set per type, so each place in the order needs a type of its own, even with
// nothing added to it.
struct EarlyProbe : QuietProbe {
    using QuietProbe::QuietProbe;
};
struct MiddleProbe : QuietProbe {
    using QuietProbe::QuietProbe;
};
} // namespace

TEST(Lifecycle, AdoptedTemplateRunsCreationStepsByExecutionOrder) {
    ExecutionOrder::Set<EarlyProbe>(-100);
    ExecutionOrder::Set<MiddleProbe>(-50);
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    auto session = world.CreateDetached("session");
    session->AddComponent<QuietProbe>(&j, "other");
    auto level = world.CreateDetached("level");
    level->AddComponent<QuietProbe>(&j, "level-other");
    level->AddComponent<EarlyProbe>(&j, "level-early");
    // The level becomes a child of the session, and its components wait until the session itself
    // is adopted.
    world.Adopt(std::move(level), session.get()); // a detached parent keeps it detached
    session->AddComponent<MiddleProbe>(&j, "middle");
    session->AddComponent<EarlyProbe>(&j, "early");
    EXPECT_TRUE(j.Take().empty()) << "detached objects get no hooks";
    world.Adopt(std::move(session), nullptr);
    // Order value comes first: both at -100, then -50, then the rest. Among equals the parent's
    // component goes before the child's, so early precedes level-early although it was added
    // later.
    EXPECT_EQ(j.Take(), (Entries{"early.Awake", "level-early.Awake", "middle.Awake", "other.Awake", "level-other.Awake"}));
    // The setting is static and would carry over into later tests, so both types go back to 0.
    ExecutionOrder::Set<EarlyProbe>(0);
    ExecutionOrder::Set<MiddleProbe>(0);
}

TEST(Lifecycle, InactiveObjectsWaitForActivation) {
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    // Done before the probe is added, so that its creation hooks are held back.
    parent->SetActive(false);
    child->AddComponent<HookProbe>(&j, "c");
    EXPECT_TRUE(j.Take().empty());
    // The child's own flag stays on; only the parent's flag keeps it inactive in the hierarchy.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    world.RunFrame(FRAME);
    EXPECT_TRUE(j.Take().empty()) << "no hooks for an inactive hierarchy";

    parent->SetActive(true);
    EXPECT_EQ(j.Take(), (Entries{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(j.Take(), (Entries{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(j.Take(), (Entries{"c.OnEnable"})) << "Awake runs once";
    world.RunFrame(FRAME);
    // Switching on, off and on again gave no Start. It comes once, in the first frame that the
    // probe is active for.
    EXPECT_EQ(j.Take(), (Entries{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotEnabled) {
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    auto detached = world.CreateDetached("o");
    auto* probe = detached->AddComponent<HookProbe>(&j, "p");
    // Set while still detached, so that adoption already finds the component disabled and leaves
    // out OnEnable.
    probe->SetEnabled(false);
    world.Adopt(std::move(detached), nullptr);
    EXPECT_EQ(j.Take(), (Entries{"p.Awake"}));
    world.RunFrame(FRAME);
    EXPECT_TRUE(j.Take().empty());
    probe->SetEnabled(true);
    EXPECT_EQ(j.Take(), (Entries{"p.OnEnable"}));
    world.RunFrame(FRAME);
    // Start did not run in the earlier disabled frame; it waits for the first frame in which the
    // component is enabled.
    EXPECT_EQ(j.Take(), (Entries{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    probe->SetEnabled(false);
    EXPECT_EQ(j.Take(), (Entries{"p.OnDisable"}));
    world.RunFrame(FRAME);
    EXPECT_TRUE(j.Take().empty());
}

TEST(Lifecycle, DestructionRunsChildrenFirstAndRefsGoNull) {
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    parent->AddComponent<QuietProbe>(&j, "parent");
    auto* childProbe = child->AddComponent<QuietProbe>(&j, "child");
    // Throws away the Awake entries, leaving only destruction to compare.
    j.Take();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<QuietProbe> probeRef(childProbe);

    // Only the parent is named, but the child goes with it and its OnDestroy runs first.
    world.Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && probeRef) << "still there until the end of the frame";
    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);

    // A new object reusing the freed slot does not revive the old Ref.
    GameObject* fresh = world.CreateObject("fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    GameObject* o = world.CreateObject("o");
    auto* p = o->AddComponent<HookProbe>(&j, "p");
    world.RunFrame(FRAME);
    j.Take();
    world.Destroy(p);
    // The component is hidden from lookups at once, yet it still gets its hooks for the coming
    // frame, as the entries below show.
    EXPECT_EQ(o->GetComponent<HookProbe>(), nullptr) << "a component queued for destruction is not found";
    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_TRUE(o->Components().empty());
    world.RunFrame(FRAME);
    EXPECT_TRUE(j.Take().empty());
}

TEST(Lifecycle, DestroyImmediateInsideUpdateIsSafe) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            // The Ref turns null once the victim is gone, so the second frame does not try to
            // destroy it again.
            if (victim) GetWorld().DestroyImmediate(victim.Get());
        }
    };
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    // Created before the victim so that its Update comes first; the expected list, with no
    // v.Update, depends on that.
    auto* killer = world.CreateObject("killer")->AddComponent<Killer>();
    GameObject* victim = world.CreateObject("victim");
    victim->AddComponent<HookProbe>(&j, "v");
    killer->victim = victim;
    world.RunFrame(FRAME);
    // Start and FixedUpdate come before the Update phase, so the victim still gets them. Its two
    // closing hooks then run inside the killer's Update, not at the end of the frame.
    const Entries expected{"v.Awake", "v.OnEnable", "v.Start", "v.FixedUpdate", "v.OnDisable", "v.OnDestroy"};
    EXPECT_EQ(j.Take(), expected) << "the victim's Update in the same frame is skipped";
    world.RunFrame(FRAME);
    EXPECT_TRUE(j.Take().empty());
}

TEST(Lifecycle, DestructionHooksMayDestroyMore) {
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            // This Destroy is asked for while the end-of-frame pass is already running, so that
            // pass has to pick up objects queued along the way.
            if (next) GetWorld().Destroy(next.Get());
        }
    };
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> bRef(b);
    world.Destroy(a);
    world.RunFrame(FRAME);
    EXPECT_FALSE(bRef) << "destroyed in the same end-of-frame pass";
}

TEST(Lifecycle, DelayedDestroyUsesGameTime) {
    World world;
    Ref<GameObject> o(world.CreateObject("o"));
    // Five frames of 0.02 s make up the delay: after four, 0.08 s have passed and the object
    // lives; the fifth reaches 0.1 s and it goes.
    world.Destroy(o.Get(), 0.1);
    for (int i = 0; i < 4; ++i) world.RunFrame(FRAME);
    EXPECT_TRUE(o);
    world.RunFrame(FRAME);
    EXPECT_FALSE(o);
}

TEST(Lifecycle, ObjectsOnlyGetUpdatesWhileNotOverridden) {
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    // Overrides LateUpdate alone, so it should count in that list and in no other.
    struct LateOnly : Component {
        void LateUpdate() override {}
    };
    World world;
    auto* c = world.CreateObject("o")->AddComponent<Counter>();
    world.CreateObject("late")->AddComponent<LateOnly>();
    std::vector<QuietProbe*> quiet;
    // The probes take a null journal, which their hooks check for, since only the list sizes
    // matter here.
    for (int i = 0; i < 20; ++i) quiet.push_back(world.CreateObject("quiet")->AddComponent<QuietProbe>(nullptr, "q"));
    for (int i = 0; i < 3; ++i) world.RunFrame(FRAME);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(world.UpdateCount(), 1u) << "only the counter runs Update each frame";
    EXPECT_EQ(world.FixedUpdateCount(), 0u) << "nobody overrides FixedUpdate";
    EXPECT_EQ(world.LateUpdateCount(), 1u);

    // Disabling and enabling again does not bring a quiet component back into the lists.
    for (QuietProbe* q : quiet) q->SetEnabled(false);
    // Enabling puts a component back into the update lists, and it must apply the same test for
    // overridden hooks as creation did.
    for (QuietProbe* q : quiet) q->SetEnabled(true);
    world.RunFrame(FRAME);
    EXPECT_EQ(world.UpdateCount(), 1u);
    EXPECT_EQ(world.FixedUpdateCount(), 0u);
    EXPECT_EQ(world.LateUpdateCount(), 1u);
    EXPECT_EQ(c->updates, 4);
}

TEST(Lifecycle, WorldShutdownDestroysEverything) {
    // Kept outside the inner block so that it can be read after the world has gone.
    Journal j;
    {
        World world;
        GameObject* o = world.CreateObject("o");
        o->AddComponent<HookProbe>(&j, "p");
        world.RunFrame(FRAME);
        j.Take();
    }
    // No frame runs after the last Take, so these entries come from the world's destructor alone.
    EXPECT_EQ(j.Take(), (Entries{"p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, SearchByTypeAndTag) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a);
    b->SetTag("Car");
    b->AddComponent<QuietProbe>(nullptr, "x")->journal = nullptr;
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetTag("Car");
    // Both searches by tag pass over this object, although it carries the same tag, because it is
    // inactive.
    hidden->SetActive(false);
    hidden->AddComponent<QuietProbe>(nullptr, "h");
    EXPECT_EQ(world.FindWithTag("Car"), b);
    EXPECT_EQ(world.FindGameObjectsWithTag("Car").size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<QuietProbe>().size(), 1u);
    // Passing true lets in components on inactive objects, which adds the hidden one.
    EXPECT_EQ(world.FindObjectsOfType<QuietProbe>(true).size(), 2u);
    // A slash steps from parent to child, and a missing last part gives null.
    EXPECT_EQ(world.Find("a/b"), b);
    EXPECT_EQ(world.Find("a/c"), nullptr);
    // The object itself has no such component, so the search has to go down to its child.
    EXPECT_EQ(a->GetComponentInChildren<QuietProbe>(), b->GetComponent<QuietProbe>());
}

namespace {
// A routine that notes each resume: once a frame, and once at each frame's end.
Routine EveryFrame(Journal* j) {
    // The loop has no exit; the routine ends when the probe that started it is destroyed.
    while (true) {
        j->Add("routine", "Resume");
        // The wait comes after the entry, so starting the routine writes its first Resume at once.
        co_await NextFrame();
    }
}

Routine EveryEndOfFrame(Journal* j) {
    while (true) {
        // Here the wait comes first, so starting this routine writes nothing until a frame ends.
        co_await WaitForEndOfFrame();
        j->Add("routine", "EndOfFrame");
    }
}
} // namespace

// The whole frame, in the order World.h documents: input (systems' BeginFrame), first-run
// hooks, each physics step (FixedUpdate, then the systems' step, which hands out contacts),
// Update, routines, LateUpdate, render, end-of-frame routines, deferred destruction, and the
// systems' EndFrame. Two physics steps in one frame show the step's inner order repeats.
TEST(Lifecycle, TheFrameRunsItsPhasesInTheDocumentedOrder) {
    Journal j; // outlives the world, whose shutdown still writes to it
    World world;
    // Creating the system writes no entry; its calls begin with the first frame.
    world.GetOrCreateSystem<ProbeSystem>().journal = &j;
    GameObject* o = world.CreateObject("probe");
    auto* probe = o->AddComponent<HookProbe>(&j, "p");
    probe->StartRoutine(EveryFrame(&j), "every frame");
    probe->StartRoutine(EveryEndOfFrame(&j), "end of frame");
    EXPECT_EQ(j.Take(), (Entries{"p.Awake", "p.OnEnable", "routine.Resume"})) << "a routine runs at once to its first wait";

    world.RunFrame(FRAME);
    EXPECT_EQ(j.Take(), (Entries{"system.BeginFrame", "p.Start", "p.FixedUpdate", "system.FixedStep", "p.Update",
                                 "routine.Resume", "p.LateUpdate", "system.Render", "routine.EndOfFrame",
                                 "system.EndFrame"}));

    world.Destroy(o);
    // 0.04 s holds two physics steps of 0.02 s, so the FixedUpdate and FixedStep pair appears
    // twice while Update and the routines still run once.
    world.RunFrame(2 * FRAME);
    // Both routines get their last turn before the probe's closing hooks, and the system's
    // EndFrame comes after those, so a system sees the world with the object already gone.
    EXPECT_EQ(j.Take(), (Entries{"system.BeginFrame", "p.FixedUpdate", "system.FixedStep", "p.FixedUpdate",
                                 "system.FixedStep", "p.Update", "routine.Resume", "p.LateUpdate", "system.Render",
                                 "routine.EndOfFrame", "p.OnDisable", "p.OnDestroy", "system.EndFrame"}));

    world.RunFrame(FRAME);
    // The system belongs to the world and not to the object, so its four calls go on, with one
    // step for this single-length frame.
    EXPECT_EQ(j.Take(), (Entries{"system.BeginFrame", "system.FixedStep", "system.Render", "system.EndFrame"}))
        << "the destroyed probe's routines died with it";
}
