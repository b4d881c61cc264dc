#pragma once
// SpotFit: where a lesson's spotlight (the hole round the control to press) or its target ring
// goes on screen, so that it is seen whole and leaves the lesson's card readable.
//
// The room is the screen's safe area under the card: its top is the card's bottom edge. A
// spot that fits the room keeps its size and is slid into it (a ring moved off its car, a
// spotlight off its buttons, by as little as needed); one wider or taller than the room is
// first shrunk, keeping its shape, until it fits. All in screen pixels.

#include "platform/ui/UiRect.h"

namespace Crashmoor {

class GameObject;

class SpotFit {
public:
    static UiRect Fit(const UiRect& spot, const UiRect& room);
    // The safe area under the card of a lesson's window (its child "Card", anchored at the
    // window's top, the window spanning the safe area); the whole safe area without a card.
    static UiRect RoomUnderCard(const GameObject& window);
};

} // namespace Crashmoor
