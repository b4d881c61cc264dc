#pragma once
// GrassField: tufts of grass over a patch of an arena that lean away from the cars tracked by
// the GrassTrampleFeature (the grass reads the feature's global inputs, as a grass shader
// would) and spring back once the cars have passed.
//
// `_count` tufts are scattered over `_size` metres (x, z) round the object, from `_seed` (its
// own generator, so the fight's random numbers are untouched), leaving `_clearings` free
// (each x, z, radius in metres: ramps, the centre circle). A tuft within `_trampleRadius`
// metres of a car leans away from it by up to `_maxBend` degrees, more the nearer the car;
// several cars add up. All tufts share one mesh and material, so they draw as one instanced
// run. Without a renderer (headless fights) no tufts are made and it costs nothing.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

class GrassField : public Component {
public:
    // The lean of a tuft at `tuft` (x, z used) from the tramplers `positions` (w 1 = valid):
    // a unit axis to turn about and an angle in degrees (0: upright).
    static float LeanOf(const Vector3& tuft, const Vector4* positions, int count, float radius, float maxBend, Vector3& axis);

    // Off: no field grows (to measure what the grass costs).
    static void SetEnabled(bool enabled) { s_enabled = enabled; }
    int TuftCount() const { return static_cast<int>(_tufts.size()); }
    int BentCount() const { return _bentCount; }
    // Makes the tufts even without a renderer (tests).
    void Grow();

    void Start() override;
    void LateUpdate() override;
    static void Describe(Fields<GrassField>& f);

private:
    struct Tuft {
        Ref<GameObject> object;
        Vector3 position;
        Quaternion upright;
        bool bent = false;
    };

    Vector2 _size{60.0f, 60.0f};
    int _count = 600;
    int _seed = 17;
    Vector3 _bladeSize{0.05f, 0.34f, 0.62f}; // thickness, width at the root, height (metres)
    Color _colorA{0.28f, 0.55f, 0.16f, 1.0f};
    Color _colorB{0.45f, 0.68f, 0.2f, 1.0f};
    float _trampleRadius = 2.4f; // metres
    float _maxBend = 75.0f;      // degrees
    std::vector<Vector3> _clearings;

    std::vector<Tuft> _tufts;
    int _bentCount = 0;
    bool _grown = false;
    static inline bool s_enabled = true;
};

} // namespace Crashmoor
