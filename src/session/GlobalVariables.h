#pragma once
// GlobalVariables: the few values shared between game code and the screen effects that have
// no owner of their own. Main thread only.

namespace Crashmoor {

class GlobalVariables {
public:
    // Strength of the radial blur pass, 0 (none) upwards. The nitro booster writes it, the
    // radial blur screen effect reads it every frame.
    static inline float RadialBlurValue = 0.0f;
};

} // namespace Crashmoor
