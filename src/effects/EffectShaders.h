#pragma once
// EffectShaders: the fragment programs of the screen effects, by name. Each reads the drawn
// scene from `uSource` at `vUv` (see FullScreenPass.h) and writes the next picture.
//   "radial_blur"  streaks towards the screen centre: `_Intensity` (0 none .. 1), `_FadeRadius`
//                  (how far from the centre the streaks reach in; 0 .. 0.5 of the height),
//                  `_SampleDistance` (the longest streak, a fraction of the distance to the
//                  centre);
//   "vignette"     darkens the corners: `_Strength` (0 .. 1), `_Radius` (where it starts).
// Unknown names give an empty string (the pass is then skipped with a log line).

#include <string>
#include <string_view>

namespace Crashmoor {

class EffectShaders {
public:
    static std::string Fragment(std::string_view name);
};

} // namespace Crashmoor
