#pragma once
// HoleMask: a panel that dims the screen around a hole (the tutorial's spotlight on a
// button): it draws its colour over its rectangle except inside the hole, and takes the
// pointers that land outside the hole while letting those inside reach what lies under it.
//
// The hole is the rectangle of `_hole` (any element; none: no hole), grown by `_padding`
// reference pixels on each side.

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace Crashmoor {

class RectTransform;

class HoleMask : public Graphic {
public:
    HoleMask() { _color = Color(0.0f, 0.0f, 0.0f, 0.6f); }

    void SetHole(Ref<RectTransform> hole) { _hole = hole; }
    // The hole in screen pixels (empty when there is none).
    UiRect HoleRect() const;
    void SetScale(float scale) { _scale = scale; }

    void Build(UiMesh& mesh, const UiRect& rect, float alpha) override;
    bool HitTest(const UiRect& rect, const Vector2& p) const override;

    static void Describe(Fields<HoleMask>& f);

private:
    Ref<RectTransform> _hole;
    float _padding = 12.0f;
    float _scale = 1.0f;
};

} // namespace Crashmoor
