/*
 * Each update builds a new slot array and only then replaces the old one, so the previous frame
 * stays readable throughout. The first pass carries over the fingers that were down and marks the
 * raw entries they use up; the second turns the unmarked entries into new touches. Phases and
 * deltas are measured against the last call, so Update belongs exactly once after each poll.
 */
#include "platform/input/TouchTracker.h"

namespace Crashmoor {
namespace {
TouchPhase EndPhase(RawTouchState state) {
    return state == RawTouchState::Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}
} // namespace

void TouchTracker::Update(const RawInputState& raw) {
    std::array<Slot, MAX_TOUCHES> next{};
    std::array<bool, MAX_TOUCHES> used{};
    int count = 0;
    bool anyCarried = false;

    // Fingers that were down last frame, in order.
    for (int i = 0; i < _count; ++i) {
        const Slot& previous = _slots[i];
        // A touch that showed its end last frame is dropped here, which limits Ended and Canceled
        // to one frame.
        if (!previous.touch.IsDown()) continue;
        Slot slot = previous;
        slot.endPending = false;
        slot.touch.deltaPosition = Vector2(0.0f);
        anyCarried = true;
        // The raw list is not searched for a pending end, so a new finger reusing the id stays
        // unmarked and begins as its own touch below.
        if (previous.endPending) {
            slot.touch.phase = previous.pendingPhase;
        } else {
            int match = -1;
            for (int r = 0; r < raw.touchCount && match < 0; ++r)
                if (!used[r] && raw.touches[r].fingerId == previous.touch.fingerId) match = r;
            if (match < 0) {
                slot.touch.phase = TouchPhase::Canceled;
            } else {
                used[match] = true;
                const RawTouch& r = raw.touches[match];
                slot.touch.deltaPosition = r.position - previous.touch.position;
                slot.touch.position = r.position;
                if (r.state != RawTouchState::Down) slot.touch.phase = EndPhase(r.state);
                else if (slot.touch.deltaPosition != Vector2(0.0f)) slot.touch.phase = TouchPhase::Moved;
                else slot.touch.phase = TouchPhase::Stationary;
            }
        }
        next[count++] = slot;
    }

    // Fingers that landed since.
    bool primaryTaken = false;
    for (int i = 0; i < count; ++i) primaryTaken |= next[i].primary;
    for (int r = 0; r < raw.touchCount && count < MAX_TOUCHES; ++r) {
        if (used[r]) continue;
        Slot slot;
        slot.touch = Touch{raw.touches[r].fingerId, raw.touches[r].position, TouchPhase::Began, Vector2(0.0f)};
        if (raw.touches[r].state != RawTouchState::Down) {
            slot.endPending = true;
            slot.pendingPhase = EndPhase(raw.touches[r].state);
        }
        // A carried finger blocks this even if it ends in this very update.
        if (!anyCarried && !primaryTaken) {
            slot.primary = true;
            primaryTaken = true;
        }
        next[count++] = slot;
    }

    _slots = next;
    _count = count;
    _primaryIndex = -1;
    for (int i = 0; i < count; ++i)
        if (_slots[i].primary) _primaryIndex = i;
}

} // namespace Crashmoor
