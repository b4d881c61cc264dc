/*
 * Sizes and places a panel so that a strip of the screen stays free. The margin and its edge are
 * static and outlive each fitter: SetMargin applies them at once to the active one, and a later
 * fitter picks them up from its own Start.
 */
#include "menus/UIContentFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Crashmoor {

void UIContentFitter::Awake() { s_activeContent = this; }

void UIContentFitter::OnDestroy() {
    if (s_activeContent.Get() == this) s_activeContent.Reset();
}

void UIContentFitter::Start() { StartRoutine(ApplyAtEndOfFrame(), "content fitter"); }

Routine UIContentFitter::ApplyAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    // With no margin set, the panel keeps the layout it came with.
    if (s_margin != 0.0f) ApplyMargin();
}

void UIContentFitter::SetMargin(float x, bool fromTop) {
    s_margin = x;
    s_marginFromTop = fromTop;
    if (UIContentFitter* active = s_activeContent.Get()) active->ApplyMargin();
}

void UIContentFitter::ApplyMargin() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject().AddComponent<RectTransform>();
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    const float screenHeight = ui ? ui->ScreenSize().y : 720.0f;
    // The screen height is divided by the canvas scale to match the margin's units: 1440 pixels at
    // scale 2 with a margin of 100 give 720 - 100 = 620.
    const float height = std::max(0.0f, screenHeight / scale - s_margin);
    const float edge = s_marginFromTop ? 1.0f : 0.0f;
    // Both anchors share one height, so sizeDelta.y is the panel's full height, while the 0 to 1
    // spread across makes a sizeDelta.x of 0 mean the parent's width.
    rect->anchorMin = Vector2(0.0f, edge);
    rect->anchorMax = Vector2(1.0f, edge);
    rect->pivot = Vector2(0.5f, edge);
    rect->anchoredPosition = Vector2(0.0f, s_marginFromTop ? -s_margin : s_margin);
    rect->sizeDelta = Vector2(0.0f, height);
}

} // namespace Crashmoor
