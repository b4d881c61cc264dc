#pragma once
// GrassTrampleFeature: tells the grass where the cars are. Each frame, before the frame is
// drawn, the positions of the first `_maxTrackedTransforms` (8) tracked objects go into the
// global grass inputs as (x, y, z, 1), the rest of the array is zero and the count says how
// many are valid; the grass bends away from them (GrassField). Objects join by carrying a
// GrassTrampleObject. One per fight (Current), made with the fight's HUD.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

class GrassTrampleFeature : public Component {
public:
    static constexpr int MAX_POSITIONS = 8;
    // What the grass reads: "_GrassTramplePositions" and "_NumGrassTramplePositions".
    struct Globals {
        std::array<Vector4, MAX_POSITIONS> positions;
        int count;
    };
    static const Globals& GlobalInputs() { return s_globals; }
    static Ref<GrassTrampleFeature> Current() { return s_current; }

    void Track(GameObject& object);
    void Untrack(const GameObject& object);
    int TrackedCount() const { return static_cast<int>(_trackingTransforms.size()); }
    int NumTramplePositions() const { return _numTramplePositions; }
    const std::vector<Vector4>& TramplePositions() const { return _tramplePositions; }
    // Gathers this frame's positions and hands them to the grass (once a frame is enough;
    // calling again is harmless).
    void Refresh();

    void Awake() override;
    void LateUpdate() override { Refresh(); }
    void OnDestroy() override;
    static void Describe(Fields<GrassTrampleFeature>& f);

private:
    int _maxTrackedTransforms = MAX_POSITIONS;
    std::vector<Ref<GameObject>> _trackingTransforms;
    std::vector<Vector4> _tramplePositions;
    int _numTramplePositions = 0;

    static inline Ref<GrassTrampleFeature> s_current;
    static inline Globals s_globals{};
};

} // namespace Crashmoor
