#pragma once
// ReplayRecorder: writes down the player's controls of one fight for its replay. Added to the
// session object when the fight starts (before the player's driver, so that its Update runs
// first); it ends with the session.
//
// It listens to the five zones of the player's button layout (bound as soon as the input
// module has made the layout, at the latest in the frame's late update, before any finger
// can reach it) and keeps each press and release as a change of frame f of the fight: made
// in the update phase when its own Update of that frame has run (the autopilot's fingers),
// otherwise before the physics steps (fingers the UI routed at the start of the frame).
// Releases the game makes itself — a zone let go because its panel was hidden (the car was
// wrecked, the fight ended) or anything inside a physics step — are consequences, not
// input: they happen again by themselves when the replay plays, and are not kept.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "replay/Replay.h"

#include <cstdint>
#include <vector>

namespace Crashmoor {

class ButtonZone;

class ReplayRecorder : public Component {
public:
    const std::vector<ReplayButtonChange>& Changes() const { return _changes; }
    bool Bound() const { return _bound; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Bind();
    void OnZone(const ButtonZone& zone, uint8_t button, bool down);

    uint64_t _startFrame = 0;
    uint64_t _updatedFrame = 0;
    bool _bound = false;
    std::vector<Subscription> _subscriptions;
    std::vector<ReplayButtonChange> _changes;
};

} // namespace Crashmoor
