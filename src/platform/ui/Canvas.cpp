/*
 * Keeps a canvas registered with its world's UI system while it is enabled, and works out its
 * scale factor.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {

void Canvas::Describe(Fields<Canvas>& f) {
    CM_FIELD(f, _referenceResolution);
    CM_FIELD(f, _matchWidthOrHeight);
    CM_FIELD(f, _sortingOrder);
    CM_FIELD(f, _scaleMode);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

float Canvas::ScaleFactorFor(const Vector2& screen, const Vector2& safeArea) const {
    const float rw = std::max(_referenceResolution.x, 1.0f), rh = std::max(_referenceResolution.y, 1.0f);
    if (_scaleMode == CanvasScaleMode::Expand)
        return std::min(std::max(safeArea.x, 1.0f) / rw, std::max(safeArea.y, 1.0f) / rh);
    // Blending in log2 space makes the mix geometric: a 2400x1080 screen on a 1920x1080 reference
    // gives ratios 1.25 and 1, and a match of 0.5 yields sqrt(1.25), about 1.118. The floors of 1
    // above keep the logarithms finite for a zero size.
    const float w = std::log2(std::max(screen.x, 1.0f) / rw);
    const float h = std::log2(std::max(screen.y, 1.0f) / rh);
    return std::exp2(w + (h - w) * Clamp01(_matchWidthOrHeight));
}

} // namespace Crashmoor
