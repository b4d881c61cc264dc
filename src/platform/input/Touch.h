#pragma once
// Touch: one finger on the screen as the game sees it during one frame.
//
// A finger's life: Began (the frame it lands), then Moved or Stationary each frame it stays
// (Moved when its position changed since the last frame), then Ended (the frame after it
// lifts) or Canceled (the system took it away: a call came in, the window lost focus). Each
// phase is seen on exactly one frame except Moved/Stationary; a finger that lands and lifts
// between two frames is seen as Began, then Ended on the next frame.
// fingerId is small (0, 1, 2, ...), unique among the fingers down, and reused after a lift.
// position is in screen pixels with the origin at the bottom left; deltaPosition is the
// change since the last frame (zero when it began).

#include "platform/core/Math.h"

namespace Crashmoor {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 deltaPosition{0.0f, 0.0f};

    bool IsDown() const { return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
};

} // namespace Crashmoor
