#pragma once
// RectTransform: an element's rectangle, laid out against its parent's rectangle.
//
// As Godot's Control and the usual UI toolkits do it: the anchors are fractions of the
// parent rectangle (anchorMin = anchorMax pins a point, different values stretch), the
// pivot is the fraction of the element's own rectangle that sits at the anchored position,
// and anchoredPosition and sizeDelta are reference pixels (scaled by the canvas's scale
// factor): the offset of the pivot from the anchor point and what the size adds to the
// anchors' span. `_fitSafeArea` lays the element over the screen's safe area instead of its
// parent (the notch and rounded corners of phones stay clear). An object with no
// RectTransform under a canvas covers its parent's rectangle. The UI system lays out once a
// frame, before any pointer event, and moves the object's Transform to the rectangle's
// centre (x, y in screen pixels, z 0), so "the button's world position" is where it is seen.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace Crashmoor {

template <class T>
class Fields;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    bool FitSafeArea() const { return _fitSafeArea; }
    void SetFitSafeArea(bool fit) { _fitSafeArea = fit; }

    // The rectangle of the last layout, in screen pixels.
    const UiRect& Rect() const { return _rect; }
    // Lays this element out in `parent` with `scale` screen pixels per reference pixel.
    static UiRect Layout(const RectTransform& r, const UiRect& parent, float scale);
    void SetRect(const UiRect& rect) { _rect = rect; }

    static void Describe(Fields<RectTransform>& f);

private:
    friend class UiSystem;
    bool _fitSafeArea = false;
    UiRect _rect;
    uint64_t _placedVersion = 0; // the Transform's version right after the UI last placed it
};

} // namespace Crashmoor
