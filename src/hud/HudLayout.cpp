/*
 * Converts between screen pixels and a canvas's reference pixels. Placing and reading back use the
 * same scale, so they undo each other: at scale 1.5, screen x 300 is stored as 200 and read back
 * as 300.
 */
#include "hud/HudLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Crashmoor {

float HudLayout::CanvasScale(const Component& c) {
    const Canvas* canvas = c.GetGameObject().GetComponentInParent<Canvas>();
    // A missing canvas or a scale not above 0 counts as 1, so PlaceAtScreenPoint has no zero to
    // divide by.
    return canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
}

Vector2 HudLayout::ScreenSize() { return Camera::ScreenSize(); }

UiRect HudLayout::SafeArea(const Component& c) {
    if (const UiSystem* ui = c.GetGameObject().GetWorld().GetSystem<UiSystem>()) return ui->SafeArea();
    return UiRect{Vector2(0.0f), ScreenSize()};
}

void HudLayout::PlaceAtScreenPoint(RectTransform& rect, const Vector2& screen) {
    rect.anchoredPosition = screen / CanvasScale(rect);
}

Vector2 HudLayout::ScreenPointOf(const RectTransform& rect) { return rect.anchoredPosition * CanvasScale(rect); }

} // namespace Crashmoor
