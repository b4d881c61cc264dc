#pragma once
// AnimationCurve: an authored curve over time, piecewise linear between its keys (time,
// value), flat before the first key and after the last. No keys read 0. Keys are kept in
// the order given; authored keys are expected in increasing time.
//
// Content: { "_keys": [[0, 0.2], [0.5, 1], [1, 1.5]] }.

#include "platform/core/Math.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Vector2> keys) : _keys(std::move(keys)) {}

    float Evaluate(float time) const;
    const std::vector<Vector2>& Keys() const { return _keys; }

    static void Describe(Fields<AnimationCurve>& f);

private:
    std::vector<Vector2> _keys;
};

} // namespace Crashmoor
