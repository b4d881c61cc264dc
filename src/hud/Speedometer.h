#pragma once
// Speedometer: the speed dial's needle. It turns from `_minPoint`'s rotation (standing) to
// `_centerPoint`'s (half the car's top speed) to `_maxPoint`'s (top speed and above), while
// the player's car lives; the car is taken again after each respawn.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class CarController;

class Speedometer : public Component {
public:
    // The needle's rotation at speed fraction x.
    static Quaternion NeedleRotation(float x, const Quaternion& min, const Quaternion& center, const Quaternion& max);

    void Start() override;
    void Update() override;
    static void Describe(Fields<Speedometer>& f);

private:
    bool Bind();

    Ref<GameObject> _arrow;
    Ref<GameObject> _minPoint;
    Ref<GameObject> _centerPoint;
    Ref<GameObject> _maxPoint;

    Ref<CarController> _playerCar;
    bool _playedIsAlive = true;
    bool _bound = false;
    Subscription _killedSubscription;
    Subscription _revivedSubscription;
};

} // namespace Crashmoor
