#pragma once
// CarRecovery: on every car model (fitted as the car takes it), the player's as well as the
// computer drivers'. While a session runs and the car is alive it feeds a RecoveryWatch each
// physics step; a car that has lain on its roof or side, or sat stuck with the throttle on,
// for the watch's time is put back on its wheels nearby, facing the arena centre:
//
// The spots tried are the car's own and then every SPOT_STEP units on the way to the centre
// (and a little past it), at most SPOT_COUNT of them. A spot is taken when the floor below it
// is flat (normal within 25 degrees of up) and no higher than the arena centre marker (which
// stands a car's height above the floor: wall tops, prop tops and ramps are refused), the
// car's box there touches no wall or prop, and no other car is within CLEAR_RADIUS. The car
// is set down RIGHTING_HEIGHT above the floor with its velocities zeroed. With no spot
// taken it stays as it is and the watch starts over. Each recovery is counted by the
// session's AntiStuckSystem.

#include "gadgets/RecoveryWatch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class CarController;
class Collider;

class CarRecovery : public Component {
public:
    static constexpr float SPOT_STEP = 3.0f;        // units between spots
    static constexpr int SPOT_COUNT = 16;
    static constexpr float CLEAR_RADIUS = 4.5f;     // units to the nearest other car's part
    static constexpr float RIGHTING_HEIGHT = 0.7f;  // the car's origin above the floor
    static constexpr float FLAT_NORMAL_UP = 0.9f;   // cosine of 25 degrees
    static constexpr float CAST_HEIGHT = 12.0f;     // spots are looked at from this high above the centre

    // The same as the car's model fitter (CarController::AddModelFitter).
    static void FitTo(CarController& car, GameObject& model);

    const RecoveryWatch& Watch() const { return _watch; }
    int Recoveries() const { return _recoveries; }

    void Start() override;
    void FixedUpdate() override;

    static void Describe(Fields<CarRecovery>& f);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    // Where the car would be put back, if anywhere.
    std::optional<Pose> FindSpot(const CarController& car);
    bool SpotIsClear(const CarController& car, const Vector3& floor, const Quaternion& rotation);
    bool IsOwnPart(const CarController& car, const Collider* collider) const;

    Ref<CarController> _car;
    RecoveryWatch _watch;
    int _recoveries = 0;
    std::vector<Collider*> _found; // scratch for the overlap tests
};

} // namespace Crashmoor
