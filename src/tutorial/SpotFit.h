#pragma once
// SpotFit: where a lesson's spotlight (the hole round the control to press) or its target ring
// goes on screen, so that it is seen whole and leaves the lesson's card readable.
//
// The room is the screen's safe area, under the card where the spot would lie across it. A
// spot that fits the room keeps its size and is slid into it (a ring moved off its car, a
// spotlight off its buttons, by as little as needed); one wider or taller than the room is
// first shrunk, keeping its shape, until it fits. All in screen pixels.

#include "platform/ui/UiRect.h"

namespace Crashmoor {

class GameObject;

class SpotFit {
public:
    static UiRect Fit(const UiRect& spot, const UiRect& room);
    // The room for `spot` in a lesson's window (the window spanning the safe area, its card
    // the child "Card" anchored at its top): the safe area, under the card's bottom edge when
    // the spot lies across the card's width (a spot beside the card may rise past its bottom).
    static UiRect RoomBeside(const GameObject& window, const UiRect& spot);
};

} // namespace Crashmoor
