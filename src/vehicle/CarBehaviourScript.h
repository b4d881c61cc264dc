#pragma once
// CarBehaviourScript: the base of both drivers (the player's and the computer's), on the
// driver's object, which carries the Rigidbody. It owns the life of the driver's car:
// building it (model, controller, health and the other add-ons), watching for a fall off the
// arena and putting the car back, reacting to its death, and respawning the driver at a free
// point of the arena after a delay. Subclasses choose the car type, the delay and the
// parameters, and add their own steps around death and respawn.
//
// Fall recovery: every GROUND_CHECK_TIME seconds the car's wheels are checked; a pose with
// every wheel down is remembered; a car with no wheel down below height 0 is put back at the
// remembered pose FALL_TIME seconds later, unless a check finds it on all wheels first.
// Death: the wreck stays for the respawn time, then is removed and the driver moves to a
// respawn point (waiting in 0.1 s steps until the arena offers a free one). Times in seconds.
//
// The driver whose person is the player is PlayerDriver(), from the moment its person is set
// until it is destroyed: what the car's own add-ons (the boosters, the player's effects) use
// to find the player's car without knowing the player's controls.

#include "common/CarType.h"
#include "paint/CarVisualSettingsContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "progress/Person.h"

namespace Crashmoor {

class CarController;
class CharacterParameters;

class CarBehaviourScript : public Component {
public:
    static constexpr float GROUND_CHECK_TIME = 3.0f;
    static constexpr float FALL_TIME = 10.0f;
    static constexpr double RESPAWN_RETRY_TIME = 0.1;

    bool IsDead() const { return _isDead; }
    const Vector3& Position() const { return _position; }
    const Person& Driver() const { return _driver; }
    Ref<Crashmoor::CarController> CarController() const { return _carController; }
    Ref<GameObject> Model() const { return _model; }
    // The car model this driver builds.
    CarType DrivenCarType() const { return DefineCarType(); }
    // The player's driver of the scene, or null.
    static Ref<CarBehaviourScript> PlayerDriver() { return s_playerDriver; }

    // Finds or builds the car and sets it up; called on creation and after each respawn.
    virtual void PrepareCarController();
    // Zero velocities and inertia recomputed from the colliders.
    void ClearRigidbody();

    Event<> OnCarRespawnedEvent;
    Event<> OnKilledEvent;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    virtual float RespawnTime() const { return 1.0f; }
    virtual CarType DefineCarType() const = 0;
    virtual void OnKilled();
    // The base respawn steps; a subclass's override awaits CarBehaviourScript::RespawnRoutine().
    virtual Routine RespawnRoutine();

    void SetDriver(Person driver);
    void SetDead(bool dead) { _isDead = dead; }
    bool RespawnRunning() const { return static_cast<bool>(_respawnRoutine); }

    Ref<CharacterParameters> _parametersComponent;
    CarVisualSettingsContainer _visualSettingsContainer;

private:
    bool _isDead = false;
    float _groundTick = GROUND_CHECK_TIME;
    float _fallTimer = 0.0f;
    Vector3 _lastGroundPosition{0.0f};
    Quaternion _lastGroundRotation{1.0f, 0.0f, 0.0f, 0.0f};
    RoutineHandle _respawnRoutine;
    Ref<GameObject> _model;
    Vector3 _position{0.0f};
    bool _hadController = false;
    Person _driver;
    Ref<Crashmoor::CarController> _carController;
    Subscription _killedSubscription;

    static inline Ref<CarBehaviourScript> s_playerDriver;
};

} // namespace Crashmoor
