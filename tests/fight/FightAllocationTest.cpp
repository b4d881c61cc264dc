// A running fight allocates nothing on the heap, frame after frame, except where things are
// made or unmade: a death (the wreck explodes 0.25 s later and throws its parts off as debris
// bodies), a part breaking off as debris, a car built for a respawn, objects destroyed (wrecks
// and debris), each with the few frames after it in which physics takes the change in.
#include "damage/DestructionTimer.h"
#include "fight/Autopilot.h"
#include "platform/analytics/AnalyticsService.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "support/AllocationCounter.h"
#include "support/SessionFixture.h"
#include "vehicle/CarBehaviourScript.h"

namespace Crashmoor::Testing {
namespace {

class FightAllocation : public SessionFixture {};

TEST_F(FightAllocation, FramesWithoutDeathsOrNewCarsAllocateNothing) {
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

    int quietFrames = 0, busyLeft = 0;
    uint64_t quietAllocations = 0;
    std::string allocatingFrames; // frame:count, to tell a steady leak from a one-off
    for (int frame = 0; frame < 2400 && GameManager::Current()->SessionStarted(); ++frame) {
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
        const bool busy = busyLeft > 0;
        if (busyLeft > 0) --busyLeft;
        if (busy) continue;
        ++quietFrames;
        quietAllocations += made;
        if (made) allocatingFrames += ' ' + std::to_string(frame) + ":" + std::to_string(made);
    }
    EXPECT_GT(quietFrames, 1000) << "the fight was mostly deaths and respawns";
    EXPECT_EQ(quietAllocations, 0u) << "quiet frames that allocated:" << allocatingFrames;
}

} // namespace
} // namespace Crashmoor::Testing
