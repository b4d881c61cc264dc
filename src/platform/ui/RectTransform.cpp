/*
 * Computes an element's rectangle from its parent's, scaling the stored reference pixels at the
 * moment of use.
 */
#include "platform/ui/RectTransform.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void RectTransform::Describe(Fields<RectTransform>& f) {
    CM_FIELD(f, anchorMin);
    CM_FIELD(f, anchorMax);
    CM_FIELD(f, pivot);
    CM_FIELD(f, anchoredPosition);
    CM_FIELD(f, sizeDelta);
    CM_FIELD(f, _fitSafeArea);
}

UiRect RectTransform::Layout(const RectTransform& r, const UiRect& parent, float scale) {
    const Vector2 span = parent.Size();
    const Vector2 a0 = parent.min + span * r.anchorMin;
    const Vector2 a1 = parent.min + span * r.anchorMax;
    // A negative sizeDelta insets a stretched element, and the clamp keeps max from passing min.
    // Parent 0 to 200, anchors 0 and 1, delta -20, scale 2 and pivot 0.5 give 20 to 180.
    const Vector2 size = glm::max(a1 - a0 + r.sizeDelta * scale, Vector2(0.0f));
    const Vector2 pivotAt = a0 + (a1 - a0) * r.pivot + r.anchoredPosition * scale;
    UiRect out;
    out.min = pivotAt - size * r.pivot;
    out.max = out.min + size;
    return out;
}

} // namespace Crashmoor
