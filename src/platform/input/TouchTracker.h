#pragma once
// TouchTracker: turns each poll's raw fingers into the frame's touches with their phases
// (see Touch.h for the phases and RawInputState.h for what a backend reports).
//
// Matching is by finger id against the previous frame's fingers that were down. Fingers keep
// the order in which they landed. A finger that lands and lifts between two polls is shown as
// Began now and Ended (or Canceled) at the next update; a finger that vanishes from the
// backend without a lift is Canceled. The primary finger is the one that landed while no
// other finger was down; it stays primary through its Ended or Canceled frame (it is what
// drives the simulated mouse). Fixed-size, allocates nothing.

#include "platform/input/RawInputState.h"
#include "platform/input/Touch.h"

#include <array>

namespace Crashmoor {

class TouchTracker {
public:
    void Update(const RawInputState& raw);
    void Reset() { *this = TouchTracker{}; }

    int Count() const { return _count; }
    const Touch& At(int index) const { return _slots[index].touch; }
    // Index of the primary finger this frame, -1 when there is none.
    int PrimaryIndex() const { return _primaryIndex; }

private:
    struct Slot {
        Touch touch;
        bool primary = false;
        bool endPending = false; // began and lifted between two polls: the end shows next frame
        TouchPhase pendingPhase = TouchPhase::Ended;
    };

    std::array<Slot, MAX_TOUCHES> _slots{};
    int _count = 0;
    int _primaryIndex = -1;
};

} // namespace Crashmoor
