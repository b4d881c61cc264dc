#pragma once
// CarController: drives one car — a rigid body on physics wheels grouped in axles.
//
// It sits on the driver's object (which carries the Rigidbody); the car model with its
// wheels and its CarModel (the damage code's ModelController) is a child. Drivers never
// touch the physics: they send commands (an accelerator status with a strength, brakes, a
// steering value), and every physics step the controller moves its throttle and steering
// towards them, at the rates of its ParametersObject, and writes motor torque and steering
// angles to the wheels. It acts only while the session runs; its model reports each contact
// of the car body as a hit report (OnHitEvent), and it can be killed (the controller then
// destroys itself: the driver's next car gets a new one), relocated and pushed.
//
// Commands are ignored while the car is killed or its model is not ready, and (unless
// forced) while its controls are blocked. Speeds are units per second, torques newton-metres,
// angles degrees, times seconds.
//
// The controller is built for its driver: it uses the parameters component the driver's
// object carries (the player's stored fractions, a computer driver's authored ones), so each
// driver's strengths reach its car; a car with no parameters component gets fractions 0.
//
// When the car takes its model (SetInitialParameters) every model fitter registered at
// start-up, in registration order, gives the model its piece: the health pool, the engine
// sound, the anti-stuck watch. The subsystems that own those pieces register them, so the
// car needs none of them.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "session/GameManager.h"
#include "vehicle/AcceleratorStatus.h"
#include "vehicle/AxleInfo.h"
#include "vehicle/CarModel.h"
#include "vehicle/ParametersObject.h"

#include <memory>
#include <optional>
#include <vector>

namespace Crashmoor {

class CarBehaviourScript;
class CarCollision;
class CarSettings;
class CharacterParameters;
class Collision;
class Rigidbody;
struct SpawnPoint;

class CarController : public Component, public ISessionObject {
public:
    static constexpr float ANTI_ROLL = 35000.0f;
    static constexpr float STEER_RETURN_RATE = 6.0f;    // straightening is this much faster
    static constexpr float STEER_SPEED_REDUCTION = 0.3f; // steering angle lost at MaxSpeed
    static constexpr float KILL_IMPULSE_PER_MASS = 10.0f;

    // Commands.
    void ChangeAcceleratorStatus(Crashmoor::AcceleratorStatus nas, float val, bool forced);
    void SetBrakes(bool x);
    void ChangeSteerValue(float x);
    // Keyboard steering: true full right, false full left, none straight.
    void ChangeSteerValue(std::optional<bool> x);
    void TemporaryAccelerationChange(Crashmoor::AcceleratorStatus nas, float time);
    void SetControlsBlock(bool x) { _controlsBlocked = x; }
    bool ControlsBlocked() const { return _controlsBlocked; }
    bool AcceptCommands(bool forcedCommand) const;

    // Queries.
    float GetGroundPc() const;
    float GetAcceleration() const;
    ParametersObject& GetParametersObject() const { return *_parametersObject; }
    Crashmoor::HitZone DefineHitZone(const Vector3& pos) const;

    // Life and position.
    void SetInitialParameters(CarBehaviourScript* controlScript, CharacterParameters* i_parameters,
                              CarModel*& modelController);
    void Relocate(const SpawnPoint& point);
    void Relocate(const Transform& point);
    void Relocate(const Vector3& pos, const Quaternion& rot);
    void Kill();
    void ApplyForce(const Vector3& force, ForceMode forceMode);

    // State.
    bool IsDead() const { return _isKilled; }
    bool IsGrounded() const { return GetGroundPc() > 0.0f; }
    bool ModelReady() const { return _modelReady; }
    bool IsBraking() const { return _isBraking; }
    float Speed() const { return _speed; }
    float MaxSpeed() const { return _maxSpeed; }
    float SpeedCf() const { return _maxSpeed == 0.0f ? 0.0f : _speed / _maxSpeed; }
    float Mass() const { return _mass; }
    float AccelerationProgress() const { return _accelerationProgress; }
    float SteerProgress() const { return _steerProgress; }
    // The commanded steering, -1 .. 1.
    float SteerTarget() const { return _steerTarget; }
    bool IsSteering() const { return std::abs(_steerProgress) > 0.5f; }
    const Vector3& Position() const { return _position; }
    Crashmoor::AcceleratorStatus AcceleratorStatus() const { return _acceleratorStatus; }
    Crashmoor::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    Ref<CarBehaviourScript> BehaviourScript() const { return _behaviourScript; }
    Ref<CarModel> ModelController() const { return _modelController; }
    const std::shared_ptr<const Crashmoor::CarSettings>& CarSettings() const { return _carSettings; }
    const std::vector<AxleInfo>& Axles() const { return _axles; }
    bool IsPlayersCar() const;

    // The hit report of each contact of the car's body while the session runs and the car is
    // alive, made and raised by its model.
    Event<CarCollision&> OnHitEvent;
    Event<> OnCarKilled;
    Event<> OnBrakingEvent;
    Event<Crashmoor::AcceleratorStatus> OnAcceleratorStatusChanged;
    // Every contact of the car's body with another collider beginning and ending, one per
    // pair of touching parts, whatever the session's state (the anti-stuck watch hears them).
    Event<const Collision&> OnContactBeginEvent;
    Event<const Collision&> OnContactEndEvent;

    void OnSessionStart() override { _sessionStarted = true; }
    void OnSessionEnd() override;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnDestroy() override;

    static void Describe(Fields<CarController>& f);

    // A piece fitted to every car's model as the car takes it.
    using ModelFitter = void (*)(CarController& car, GameObject& model);
    // Adds a fitter (once: adding the same one again changes nothing). Start-up only.
    static void AddModelFitter(ModelFitter fitter);

private:

    void BuildParameters(CharacterParameters* parameters);
    void ZeroDrivenTorque();
    void AntiRoll(const AxleInfo& axle);
    Routine TemporaryAcceleration(Crashmoor::AcceleratorStatus nas, float time);

    bool _useAntiRoll = false;
    Ref<CharacterParameters> _characterParameters;
    float _steerProgress = 0.0f;
    float _steerTarget = 0.0f;
    float _accelerationTarget = 0.0f;
    bool _isKilled = false;
    bool _sessionStarted = false;
    bool _controlsBlocked = false;
    std::unique_ptr<ParametersObject> _parametersObject;
    std::vector<AxleInfo> _axles;

    bool _modelReady = false;
    bool _isBraking = false;
    float _speed = 0.0f;
    float _maxSpeed = 0.0f;
    float _mass = 0.0f;
    float _accelerationProgress = 0.0f;
    Vector3 _position{0.0f};
    Crashmoor::AcceleratorStatus _acceleratorStatus = Crashmoor::AcceleratorStatus::Idle;
    Ref<Crashmoor::Rigidbody> _rigidbody;
    Ref<CarBehaviourScript> _behaviourScript;
    Ref<CarModel> _modelController;
    std::shared_ptr<const Crashmoor::CarSettings> _carSettings;
    SessionSubscription _session;
};

} // namespace Crashmoor
