// A running fight allocates nothing on the heap, frame after frame, except where things are
// made or unmade: a death (the wreck explodes 0.25 s later and throws its parts off as debris
// bodies), a part breaking off as debris, a car built for a respawn, objects destroyed (wrecks
// and debris), each with the few frames after it in which physics takes the change in. The
// same holds with the fight drawn (the UI laid out and batched, the renderer on the null
// device) but for a thing drawn for the first time: a text laid out for the first time, a
// material the renderer first meets, a particle system's first play each allocate once.
#include "damage/DestructionTimer.h"
#include "fight/Autopilot.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/render/LiveList.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "support/AllocationCounter.h"
#include "support/SessionFixture.h"
#include "vehicle/CarBehaviourScript.h"

#include <tuple>

namespace Crashmoor::Testing {
namespace {

class FightAllocation : public SessionFixture {
protected:
    // Plays the fight for up to `frames` frames and expects at least `minQuiet` quiet ones,
    // of which at most `firstUses` allocated.
    void ExpectQuietFramesAllocateNothing(int frames, int minQuiet, int firstUses = 0);
    // The UI and the renderer on the null device, as a window has them.
    void DrawTheFight() {
        UiSystem* ui = &world->GetOrCreateSystem<UiSystem>();
        ui->SetScreenSize(1280, 720);
        render = &world->GetOrCreateSystem<RenderSystem>();
        render->Attach(device);
        render->SetDrawableSize(1280, 720);
        render->AddScreenLayer([ui](Renderer& renderer, int width, int height) { ui->Draw(renderer, width, height); });
    }
    ~FightAllocation() override {
        if (render) render->Detach();
    }

    NullGraphicsDevice device;
    RenderSystem* render = nullptr;
};

TEST_F(FightAllocation, FramesWithoutDeathsOrNewCarsAllocateNothing) { ExpectQuietFramesAllocateNothing(2400, 1000); }

// A frame that only draws again what was drawn before allocates nothing: a steady leak or a
// per-frame list would show in nearly every quiet frame, first uses in a few.
TEST_F(FightAllocation, DrawnFramesWithoutDeathsOrNewCarsAllocateNothingButFirstUses) {
    DrawTheFight();
    ExpectQuietFramesAllocateNothing(1500, 600, 10);
}

void FightAllocation::ExpectQuietFramesAllocateNothing(int frames, int minQuiet, int firstUses) {
    Saves::IsFirstLaunch();
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    container->StartGameSession();
    HitsTable::Instance();
    container->GameSessionObject()->AddComponent<Autopilot>();
    Tap();
    Frames(5);
    const std::vector<CarBehaviourScript*> drivers = world->FindObjectsOfType<CarBehaviourScript>();
    ASSERT_EQ(drivers.size(), 8u);
    std::vector<Ref<CarController>> cars(drivers.size());
    auto carsChanged = [&] {
        bool changed = false;
        for (size_t i = 0; i < drivers.size(); ++i) {
            Ref<CarController> now = drivers[i]->CarController();
            if (!(now == cars[i])) changed = true;
            cars[i] = now;
        }
        return changed;
    };
    carsChanged();
    // Wrecks settle and debris goes within this many frames of a death; a new car has run
    // its first hooks and its driver's routines within this many.
    constexpr int AFTER_DEATH = 40, AFTER_NEW_CAR = 10, AFTER_PART_BREAK = 3;
    auto debris = [&] { return world->FindObjectsOfType<DestructionTimer>().size(); };
    int deaths = 0;
    std::vector<Subscription> watch;
    for (CarBehaviourScript* d : drivers) watch.push_back(d->OnKilledEvent.Subscribe([&] { ++deaths; }));
    Frames(300); // the first crashes and their sounds, clips and effects made once
    // The analytics service answers its start-up check on a thread of its own; once it has,
    // the next frame sends the queued events. On a busy machine that answer can come late, so
    // wait for it here: sending the backlog once is start-up work, not a frame's.
    AnalyticsService::WaitForCheck();
    Frames(1);
    carsChanged();
    size_t debrisCount = debris();
    size_t liveCount = ObjectRegistry::LiveCount();
    // Drawn, a frame also makes things once: a texture or mesh the renderer meets for the
    // first time (a car part's next damage stage), a particle system's room when it first plays.
    auto thingsMade = [&] {
        size_t particleRoom = 0;
        for (ParticleSystem* p : LiveList<ParticleSystem>::Items()) particleRoom += p->Particles().capacity();
        return std::tuple(device.LiveTextures(), device.LiveBuffers(), particleRoom);
    };
    auto madeBefore = thingsMade();

    int quietFrames = 0, allocatingQuietFrames = 0, busyLeft = 0;
    uint64_t quietAllocations = 0;
    std::string allocatingFrames; // frame:count, to tell a steady leak from a one-off
    for (int frame = 0; frame < frames && GameManager::Current()->SessionStarted(); ++frame) {
        const int deathsBefore = deaths;
        AllocationScope scope;
        Frames(1);
        const uint64_t made = scope.Count();
        if (deaths != deathsBefore) busyLeft = std::max(busyLeft, AFTER_DEATH);
        if (carsChanged()) busyLeft = std::max(busyLeft, AFTER_NEW_CAR);
        // Objects made or destroyed: physics registers or drops their colliders lazily.
        const size_t liveNow = ObjectRegistry::LiveCount();
        if (liveNow != liveCount) busyLeft = std::max(busyLeft, AFTER_PART_BREAK);
        liveCount = liveNow;
        const size_t debrisNow = debris();
        // The car's body is rebuilt without the part at the next physics step.
        if (debrisNow > debrisCount) busyLeft = std::max(busyLeft, AFTER_PART_BREAK);
        debrisCount = debrisNow;
        const auto madeNow = thingsMade();
        const bool madeSomething = madeNow != madeBefore;
        madeBefore = madeNow;
        const bool busy = busyLeft > 0 || madeSomething;
        if (busyLeft > 0) --busyLeft;
        if (busy) continue;
        ++quietFrames;
        quietAllocations += made;
        if (made) {
            ++allocatingQuietFrames;
            allocatingFrames += ' ' + std::to_string(frame) + ":" + std::to_string(made);
        }
    }
    EXPECT_GT(quietFrames, minQuiet) << "the fight was mostly deaths and respawns";
    if (firstUses == 0) EXPECT_EQ(quietAllocations, 0u) << "quiet frames that allocated:" << allocatingFrames;
    else EXPECT_LE(allocatingQuietFrames, firstUses) << "quiet frames that allocated:" << allocatingFrames;
}

} // namespace
} // namespace Crashmoor::Testing
