#pragma once
// HudLayout: small helpers for HUD pieces that are placed in screen pixels by code (markers
// over cars, splashes rising up the screen) rather than by their authored anchors.
//
// Such a piece is authored with both anchors at its parent's bottom-left corner, and its
// parent covers the screen; its anchoredPosition is then its pivot's screen position divided
// by the canvas's scale factor (screen pixels per reference pixel, of the last layout).
// Screen sizes are the window's drawable size (Camera::ScreenSize, 1280 × 720 headless).

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace Crashmoor {

class Component;
class RectTransform;

class HudLayout {
public:
    // Screen pixels per reference pixel of the canvas above `c` (1 when there is none).
    static float CanvasScale(const Component& c);
    static Vector2 ScreenSize();
    // The screen's safe area (pixels) as the UI of `c`'s world lays it out: the whole screen
    // when there is no UI.
    static UiRect SafeArea(const Component& c);
    // Puts the pivot of `rect` at `screen` pixels (origin bottom left).
    static void PlaceAtScreenPoint(RectTransform& rect, const Vector2& screen);
    static Vector2 ScreenPointOf(const RectTransform& rect);
};

} // namespace Crashmoor
