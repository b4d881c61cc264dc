#pragma once
// UiRect: an axis-aligned screen rectangle in pixels (origin bottom left, y up).

#include "platform/core/Math.h"

namespace Crashmoor {

struct UiRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

} // namespace Crashmoor
