/*
 * Turns a design name into coloured triangles. Build works out the colour, turn, scale and centre
 * once, then takes the first branch that matches `_design` and returns from it; what is left over
 * ends as a textured quad. The solid designs are laid out in a unit box from -1 to 1 and mapped
 * onto the rectangle, so they stretch with it. Their corners share one texture point, which leaves
 * the vertex colour to do the drawing.
 */
#include "hud/HudShape.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UiAtlas.h"

#include <cmath>

namespace Crashmoor {
namespace {

constexpr float TAU = 6.2831853f;

// Counter-clockwise turn by the angle whose cosine and sine are c and s; callers work these out
// once and reuse them for many points.
Vector2 Turn(const Vector2& v, float c, float s) { return Vector2(v.x * c - v.y * s, v.x * s + v.y * c); }

// A car seen from above with its nose along +y of a unit box (-1 .. 1), placed by `place`.
template <class Place>
void BuildCar(UiMesh& mesh, const Place& place, uint32_t body, uint32_t dark, const Vector2& uvW) {
    auto box = [&](Vector2 lo, Vector2 hi, uint32_t rgba) {
        const Vector2 a = place(Vector2(lo.x, lo.y)), b = place(Vector2(hi.x, lo.y)), c = place(Vector2(hi.x, hi.y)),
                      d = place(Vector2(lo.x, hi.y));
        mesh.Triangle(a, b, c, uvW, uvW, uvW, rgba);
        mesh.Triangle(a, c, d, uvW, uvW, uvW, rgba);
    };
    // wheels, body, nose wedge, cabin
    box({-0.62f, 0.35f}, {-0.42f, 0.75f}, dark);
    box({0.42f, 0.35f}, {0.62f, 0.75f}, dark);
    box({-0.62f, -0.75f}, {-0.42f, -0.35f}, dark);
    box({0.42f, -0.75f}, {0.62f, -0.35f}, dark);
    // The body comes after the wheels, which reach in to 0.42, and covers their inner edge up to
    // its own side at 0.45.
    box({-0.45f, -0.9f}, {0.45f, 0.7f}, body);
    mesh.Triangle(place({-0.45f, 0.7f}), place({0.45f, 0.7f}), place({0.0f, 0.98f}), uvW, uvW, uvW, body);
    // Lies wholly inside the body, so it has to be added after it.
    box({-0.32f, -0.35f}, {0.32f, 0.3f}, dark);
}

} // namespace

void HudShape::Describe(Fields<HudShape>& f) {
    DescribeGraphic(f);
    CM_FIELD(f, _design);
    CM_FIELD(f, _sprite).Valid(UiAtlas::SpriteProblem);
    CM_FIELD(f, _arcFraction);
    CM_FIELD(f, _thickness);
}

void HudShape::RotatedQuad(UiMesh& mesh, const Vector2& center, const Vector2& half, float angle, const Vector2& uv0,
                           const Vector2& uv1, uint32_t rgba) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The corners are turned after being sized, so the quad keeps its proportions at any angle.
    // uv0 belongs to the lower left corner and uv1 to the upper right.
    const Vector2 a = center + Turn(Vector2(-half.x, -half.y), c, s), b = center + Turn(Vector2(half.x, -half.y), c, s),
                  cc = center + Turn(Vector2(half.x, half.y), c, s), d = center + Turn(Vector2(-half.x, half.y), c, s);
    mesh.Triangle(a, b, cc, uv0, Vector2(uv1.x, uv0.y), uv1, rgba);
    mesh.Triangle(a, cc, d, uv0, uv1, Vector2(uv0.x, uv1.y), rgba);
}

void HudShape::Build(UiMesh& mesh, const UiRect& rect, float alpha) {
    Color color = _color;
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const Transform& t = GetGameObject().GetTransform();
    const float angle = QuatToEuler(t.LocalRotation()).z * DEG_TO_RAD;
    // The x scale serves both axes; a different y scale has no effect here.
    const float scale = t.LocalScale().x;
    const Vector2 center = rect.Center();
    const Vector2 half = rect.Size() * 0.5f * scale;
    const uint32_t rgba = PackColor(color);
    Vector2 w0, w1;
    UiAtlas::Instance().SpriteUv("white", w0, w1);
    // The middle of the white sprite, away from its edges, so that filtering does not mix in
    // neighbouring atlas sprites.
    const Vector2 uvW = (w0 + w1) * 0.5f;
    const float c = std::cos(angle), s = std::sin(angle);
    auto place = [&](float dirAngle) {
        const float dc = std::cos(dirAngle), ds = std::sin(dirAngle);
        // The order matters: a point is first turned to its design direction in the unit box, then
        // stretched, then turned with the object. With a half size of 40 by 20, a right-facing
        // car's nose (0, 0.98) becomes (0.98, 0) and lands 39.2 from the centre, so the car fills
        // the width. The inner lambda copies dc and ds, which end with this call.
        return [=](Vector2 p) { return center + Turn(Turn(p, dc, ds) * half, c, s); };
    };

    if (_design == "arc") {
        // 48 steps make a full ring: a fraction of 0.7 gives 33.6, rounded up to 34. Tiny
        // fractions still get two.
        const int steps = std::max(2, static_cast<int>(std::ceil(Clamp01(_arcFraction) * 48.0f)));
        const float inner = 1.0f - Clamp01(_thickness);
        for (int i = 0; i < steps; ++i) {
            // A quarter turn is the top, and subtracting runs clockwise. Each step ends at the
            // angle where the next begins, so the ring has no gaps.
            const float a0 = TAU * 0.25f - TAU * Clamp01(_arcFraction) * static_cast<float>(i) / static_cast<float>(steps);
            const float a1 = TAU * 0.25f - TAU * Clamp01(_arcFraction) * static_cast<float>(i + 1) / static_cast<float>(steps);
            auto at = [&](float a, float r) { return center + Turn(Vector2(std::cos(a), std::sin(a)) * r * half, c, s); };
            const Vector2 p0 = at(a0, 1.0f), p1 = at(a1, 1.0f), q0 = at(a0, inner), q1 = at(a1, inner);
            mesh.Triangle(p0, p1, q1, uvW, uvW, uvW, rgba);
            mesh.Triangle(p0, q1, q0, uvW, uvW, uvW, rgba);
        }
        return;
    }
    if (_design == "needle") {
        const auto p = place(0.0f);
        mesh.Triangle(p({-0.09f, -0.12f}), p({0.09f, -0.12f}), p({0.0f, 0.95f}), uvW, uvW, uvW, rgba);
        mesh.Triangle(p({-0.16f, -0.16f}), p({0.16f, -0.16f}), p({0.16f, 0.16f}), uvW, uvW, uvW, rgba);
        mesh.Triangle(p({-0.16f, -0.16f}), p({0.16f, 0.16f}), p({-0.16f, 0.16f}), uvW, uvW, uvW, rgba);
        return;
    }
    if (_design.rfind("car_", 0) == 0) {
        float dir = 0.0f; // nose up
        // The car is modelled nose up, so a quarter turn clockwise points it right. "car_up" and
        // unknown "car_" names keep 0.
        if (_design == "car_right") dir = -TAU * 0.25f;
        else if (_design == "car_left") dir = TAU * 0.25f;
        else if (_design == "car_down") dir = TAU * 0.5f;
        const Color dark(color.r * 0.25f, color.g * 0.25f, color.b * 0.3f, color.a);
        BuildCar(mesh, place(dir), rgba, PackColor(dark), uvW);
        return;
    }
    if (_design == "star") {
        const auto p = place(0.0f);
        for (int i = 0; i < 8; ++i) {
            const float a = TAU * static_cast<float>(i) / 8.0f;
            // The notches lie 22.5 degrees either side of a point, halfway to the next one, so
            // neighbouring points share them.
            const float b0 = a - TAU / 16.0f, b1 = a + TAU / 16.0f;
            mesh.Triangle(p({0.0f, 0.0f}), p(Vector2(std::cos(b0), std::sin(b0)) * 0.38f), p(Vector2(std::cos(a), std::sin(a)) * 0.98f),
                          uvW, uvW, uvW, rgba);
            mesh.Triangle(p({0.0f, 0.0f}), p(Vector2(std::cos(a), std::sin(a)) * 0.98f), p(Vector2(std::cos(b1), std::sin(b1)) * 0.38f),
                          uvW, uvW, uvW, rgba);
        }
        return;
    }
    Vector2 uv0, uv1;
    UiAtlas::Instance().SpriteUv(_sprite, uv0, uv1);
    RotatedQuad(mesh, center, half, angle, uv0, uv1, rgba);
}

} // namespace Crashmoor
