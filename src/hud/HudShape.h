#pragma once
// HudShape: a HUD graphic drawn by code that turns and scales with its object — the speed
// dial's needle, the nitro button's rings, the hit announcer's car icons, the splash planks.
// (Plain images always stay upright and fill their rectangle.)
//
// It draws inside its rectangle, turned by its Transform's local rotation about the screen
// axis (z; positive turns counter-clockwise on screen) and scaled by its local scale (x),
// about the rectangle's centre. `_design` says what it draws:
//   "sprite"     the atlas sprite `_sprite` over the whole rectangle;
//   "arc"        a ring of `_arcFraction` of a full turn starting at the top, clockwise,
//                `_thickness` (fraction of the radius) wide;
//   "needle"     a tapering needle from the centre towards the top edge;
//   "car_right", "car_left", "car_up", "car_down"
//                a car seen from above, its nose that way, in the graphic's colour with a
//                dark cabin and wheels;
//   "star"       an eight-pointed burst (a hit with no particular kind).
// Unknown designs draw the sprite. Content:
//   { "type": "HudShape", "fields": { "_design": "arc", "_arcFraction": 0.7, "_color": "#FFD500" } }

#include "platform/ui/Graphic.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;

class HudShape : public Graphic {
public:
    HudShape() { _raycastTarget = false; }
    const std::string& Design() const { return _design; }
    void SetDesign(std::string design) { _design = std::move(design); }

    void Build(UiMesh& mesh, const UiRect& rect, float alpha) override;
    static void Describe(Fields<HudShape>& f);

    // A quad of half size `half` about `center`, turned by `angle` radians, with the atlas
    // area uv0..uv1.
    static void RotatedQuad(UiMesh& mesh, const Vector2& center, const Vector2& half, float angle, const Vector2& uv0,
                            const Vector2& uv1, uint32_t rgba);

private:
    std::string _design = "sprite";
    std::string _sprite = "white";
    float _arcFraction = 1.0f;
    float _thickness = 0.18f;
};

} // namespace Crashmoor
