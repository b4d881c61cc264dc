/*
 * Eases a stored value towards the raw input on each call.
 */
#include "platform/input/AxisSmoother.h"

#include "platform/core/Math.h"

namespace Crashmoor {

float AxisSmoother::Step(float raw, float seconds) {
    if (raw != 0.0f) {
        // From 0.5 with raw -1, sensitivity 3 and 0.1 seconds, this gives -0.3.
        if (snap && _value != 0.0f && (_value > 0.0f) != (raw > 0.0f)) _value = 0.0f;
        _value = MoveTowards(_value, raw, sensitivity * seconds);
    } else {
        _value = MoveTowards(_value, 0.0f, gravity * seconds);
    }
    return _value;
}

} // namespace Crashmoor
