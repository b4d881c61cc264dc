#pragma once
// TutorialWindow: the base of the tutorial windows that close themselves once their lesson
// is done (the practice-joystick windows and the hit window). Each runs its lesson every
// time it is shown — also a window authored as shown, which the canvas hides at preparation —
// and hides its own object when done. The windows run while the game is frozen, so every
// wait is on real time and every animation per frame.
//
// UI elements are scaled through their rectangle's size (ScaleElement), since the UI lays
// rectangles out, not transforms.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

class RectTransform;

class TutorialWindow : public Component {
public:
    // Sets `element` to `scale` times the size it had when first scaled.
    static void ScaleElement(RectTransform& element, float scale, Vector2& baseSize, bool& baseKnown);
};

} // namespace Crashmoor
