/*
 * Appends triangles to one vertex list and records which run of it uses which texture; Quad goes
 * through Triangle, so both share that batching.
 */
#include "platform/ui/Graphic.h"

#include "platform/render/Texture2D.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void UiMesh::Triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& ua, const Vector2& ub,
                      const Vector2& uc, uint32_t rgba) {
    // The start index is taken before the vertices are pushed, so it points at this triangle's
    // first corner.
    if (_batches.empty() || _batches.back().texture != _texture)
        _batches.push_back(Batch{_texture, static_cast<int>(_vertices.size()), 0});
    _batches.back().count += 3;
    _vertices.push_back(ColorVertex{Vector3(a, 0.0f), ua, rgba});
    _vertices.push_back(ColorVertex{Vector3(b, 0.0f), ub, rgba});
    _vertices.push_back(ColorVertex{Vector3(c, 0.0f), uc, rgba});
}

void UiMesh::Quad(const UiRect& r, const Vector2& uv0, const Vector2& uv1, const Color& color) {
    // Invisible or empty rectangles add nothing, so callers may pass zero-sized ones.
    if (color.a <= 0.0f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    const uint32_t c = PackColor(color);
    const Vector2 p10(r.max.x, r.min.y), p01(r.min.x, r.max.y);
    const Vector2 u10(uv1.x, uv0.y), u01(uv0.x, uv1.y);
    Triangle(r.min, p10, r.max, uv0, u10, uv1, c);
    Triangle(r.min, r.max, p01, uv0, uv1, u01, c);
}

} // namespace Crashmoor
