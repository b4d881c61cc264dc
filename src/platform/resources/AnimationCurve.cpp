/*
 * Reads a value off a list of keys by scanning for the first segment that reaches the given time.
 */
#include "platform/resources/AnimationCurve.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void AnimationCurve::Describe(Fields<AnimationCurve>& f) {
    CM_FIELD(f, _keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().x) return _keys.front().y;
    for (size_t i = 1; i < _keys.size(); ++i) {
        const Vector2& a = _keys[i - 1];
        const Vector2& b = _keys[i];
        // Time is already past a.x here; between keys (0, 0.2) and (0.5, 1), time 0.25 gives 0.6.
        if (time <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
    }
    return _keys.back().y;
}

} // namespace Crashmoor
