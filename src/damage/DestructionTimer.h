#pragma once
// DestructionTimer: clears a piece of debris (a broken-off door, a bumper thrown by an
// explosion) out of the arena.
//
// The part that breaks off adds it and calls Activate with the seconds the debris may stay.
// From its first run it waits that long in game time and then destroys its object. Meanwhile,
// each frame: debris that has come to rest near the floor (squared speed below 1 (m/s)^2,
// height below 0.5 m) loses its rigid body and collider and lies still, costing the physics
// nothing; debris that fell out of the arena (below GameConstants::HEIGHT_LOW_BOUND, -10 m)
// is destroyed at once. Stop keeps the object for good: the wait ends and the timer removes
// itself.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Rigidbody;

class DestructionTimer : public Component {
public:
    static constexpr float REST_SQR_SPEED = 1.0f;   // (m/s)^2
    static constexpr float REST_HEIGHT = 0.5f;      // m

    // Sets the life time (seconds) and takes the rigid body of the same object, if any.
    void Activate(float x);
    void Stop();

    float LifeTime() const { return _lifeTime; }
    bool RigidbodyFound() const { return _rigidbodyFound; }

    void Start() override;
    void Update() override;

    static void Describe(Fields<DestructionTimer>& f);

private:
    Routine DestroyLater(float seconds);

    bool _rigidbodyFound = true;
    float _lifeTime = 5.0f;
    Ref<Rigidbody> _rigidBody;
    bool _activated = false;
    RoutineHandle _routine;
};

} // namespace Crashmoor
