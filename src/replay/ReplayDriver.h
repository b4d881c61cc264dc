#pragma once
// ReplayDriver: plays a replay's controls back into a fight, in the player's place. Added to
// the session object where the autopilot would be (after the replay recorder), it puts and
// lifts fingers of its own on the zones of the player's button layout, each change in the
// frame and phase it was recorded in: before the physics steps through ReplayInputSystem
// (a world system that runs after input and the UI have been polled), in the update phase
// from its own Update. A change that finds its zone missing is skipped (the fight has then
// already left the recorded one).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "replay/Replay.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

class ReplayDriver : public Component {
public:
    void Play(std::vector<ReplayButtonChange> changes) { _changes = std::move(changes); }
    // Changes applied so far (for tests and the viewer).
    size_t Applied() const { return _next; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Applies what is due before this frame's physics steps (ReplayInputSystem).
    void ApplyBeforePhysics();

private:
    void ApplyUntil(uint64_t frame, bool includeUpdatePhase);
    uint64_t FightFrame() const;

    std::vector<ReplayButtonChange> _changes;
    size_t _next = 0;
    uint64_t _startFrame = 0;
};

class ReplayInputSystem final : public WorldSystem {
public:
    explicit ReplayInputSystem(World&) {}
    void SetDriver(Ref<ReplayDriver> driver) { _driver = driver; }
    void BeginFrame() override {
        if (ReplayDriver* d = _driver.Get()) d->ApplyBeforePhysics();
    }

private:
    Ref<ReplayDriver> _driver;
};

} // namespace Crashmoor
