/*
 * Turns throttle, brake and steering commands into wheel torques and angles. Throttle and steering
 * commands store targets that FixedUpdate approaches step by step, while brakes and the release of
 * the throttle act on the wheels at once. Update measures the speed that narrows the steering, and
 * LateUpdate moves the visible wheels to their physics poses. Awake takes axles and settings from
 * a CarModel among the children; until a model is ready, throttle and brake commands are refused.
 * Kill ends it all: afterwards commands are ignored and the component is destroyed.
 */
#include "vehicle/CarController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/FieldReader.h"
#include "session/SpawnPoint.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarSettings.h"
#include "vehicle/CharacterParameters.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {
namespace {
// A static inside the function is created at first use, so fitters can be added even while other
// files' statics are being initialised.
std::vector<CarController::ModelFitter>& ModelFitters() {
    static std::vector<CarController::ModelFitter> fitters;
    return fitters;
}
} // namespace

void CarController::AddModelFitter(ModelFitter fitter) {
    auto& fitters = ModelFitters();
    // Adding the same fitter twice keeps one entry, so it does not run twice on a model.
    if (std::find(fitters.begin(), fitters.end(), fitter) == fitters.end()) fitters.push_back(fitter);
}

void CarController::Describe(Fields<CarController>& f) { CM_FIELD(f, _useAntiRoll); }

void CarController::Awake() {
    if (!_behaviourScript) _behaviourScript = GetComponent<CarBehaviourScript>();
    if (!_modelController) _modelController = GetGameObject().GetComponentInChildren<CarModel>();
    if (CarModel* model = _modelController.Get()) {
        model->Assign(this);
        _axles = model->GetAxles();
        _carSettings = model->GetCarSettings();
        _modelReady = true;
    }
    // Default settings stand in when there is no model, because the lines below and FixedUpdate
    // read them unchecked.
    if (!_carSettings) _carSettings = std::make_shared<Crashmoor::CarSettings>();
    // The driver's object carries its parameters component; a car without one drives at 0.
    if (!_characterParameters) _characterParameters = GetComponent<CharacterParameters>();
    if (!_characterParameters) _characterParameters = GetGameObject().AddComponent<SimpleCharacterParameters>();
    BuildParameters(_characterParameters.Get());
    _rigidbody = GetComponent<Crashmoor::Rigidbody>();
    if (Crashmoor::Rigidbody* body = _rigidbody.Get()) {
        body->SetCenterOfMass(_carSettings->CenterOfMassCorrection());
        body->SetMass(_mass);
        _position = body->Position();
    } else {
        _position = GetTransform().Position();
    }
    _maxSpeed = _carSettings->MaxSpeed();
    if (Ref<GameManager> manager = GameManager::Current()) {
        // A car built in mid-session, as after a respawn, comes too late for the start notice, so
        // it reads the current state as it subscribes.
        _sessionStarted = manager->SessionStarted();
        _session = manager->Subscribe(*this);
    }
}

// Replaces the derived parameters and _mass only. The Rigidbody gets the new mass from the caller,
// as Awake and SetInitialParameters both do.
void CarController::BuildParameters(CharacterParameters* parameters) {
    _parametersObject = std::make_unique<ParametersObject>(_carSettings, parameters);
    _mass = _parametersObject->Mass();
}

void CarController::SetInitialParameters(CarBehaviourScript* controlScript, CharacterParameters* i_parameters,
                                         CarModel*& modelController) {
    _behaviourScript = controlScript;
    if (i_parameters && i_parameters != _characterParameters.Get()) {
        // The driver's own fractions drive its car (a controller made before the hand-over
        // would otherwise keep the placeholder it made for itself).
        _characterParameters = i_parameters;
        BuildParameters(i_parameters);
        if (Crashmoor::Rigidbody* body = _rigidbody.Get()) body->SetMass(_mass);
    }
    _modelController = GetGameObject().GetComponentInChildren<CarModel>();
    modelController = _modelController.Get();
    // Fitters run last, when parameters and model are in place, and run again at each call, even
    // on a model they have already fitted.
    if (modelController)
        for (ModelFitter fit : ModelFitters()) fit(*this, modelController->GetGameObject());
}

// A forced command passes only the block on the controls; a killed car or one without a ready
// model still refuses it.
bool CarController::AcceptCommands(bool forcedCommand) const {
    return (forcedCommand || !_controlsBlocked) && !_isKilled && _modelReady;
}

// Needed because FixedUpdate writes torque only while the throttle is moving, so wheels would
// otherwise keep their last torque.
void CarController::ZeroDrivenTorque() {
    for (const AxleInfo& axle : _axles) {
        if (!axle.motor) continue;
        if (WheelCollider* w = axle.leftWheel.Get()) w->SetMotorTorque(0.0f);
        if (WheelCollider* w = axle.rightWheel.Get()) w->SetMotorTorque(0.0f);
    }
}

// Accelerate keeps the current progress, so a car reversing at -0.3 climbs through 0 to its
// target. Idle and Backway cut the torque and start again from 0, also when that status was
// already set. The event is raised for each accepted command, changed or not.
void CarController::ChangeAcceleratorStatus(Crashmoor::AcceleratorStatus nas, float val, bool forced) {
    if (!AcceptCommands(forced)) return;
    _acceleratorStatus = nas;
    _accelerationTarget = 0.0f;
    if (nas == Crashmoor::AcceleratorStatus::Accelerate) {
        _accelerationTarget = val;
    } else {
        ZeroDrivenTorque();
        _accelerationProgress = 0.0f;
        if (nas == Crashmoor::AcceleratorStatus::Backway) _accelerationTarget = val;
    }
    OnAcceleratorStatusChanged.Invoke(nas);
}

void CarController::SetBrakes(bool x) {
    // A repeated value stops here, so OnBrakingEvent is raised once per press and not on release.
    if (x == _isBraking || !_modelReady || _isKilled || _controlsBlocked) return;
    const float b = x ? _parametersObject->BrakeTorque() : 0.0f;
    for (const AxleInfo& axle : _axles) {
        if (axle.motor) continue; // driven axles never brake
        if (WheelCollider* w = axle.leftWheel.Get()) w->SetBrakeTorque(b);
        if (WheelCollider* w = axle.rightWheel.Get()) w->SetBrakeTorque(b);
    }
    _isBraking = x;
    if (x) OnBrakingEvent.Invoke();
}

void CarController::ChangeSteerValue(float x) {
    if (_isKilled || _controlsBlocked) return;
    _steerTarget = std::clamp(x, -1.0f, 1.0f);
}

void CarController::ChangeSteerValue(std::optional<bool> x) {
    if (_isKilled || _controlsBlocked) return;
    // True steers to 1, false to -1, and no value back to the centre.
    _steerTarget = x ? (*x ? 1.0f : -1.0f) : 0.0f;
}

void CarController::TemporaryAccelerationChange(Crashmoor::AcceleratorStatus nas, float time) {
    StartRoutine(TemporaryAcceleration(nas, time), "temporary acceleration");
}

Routine CarController::TemporaryAcceleration(Crashmoor::AcceleratorStatus nas, float time) {
    const Crashmoor::AcceleratorStatus remembered = _acceleratorStatus;
    ChangeAcceleratorStatus(nas, 1.0f, false);
    co_await WaitForSeconds(time);
    // Restores the remembered status only if the temporary one still holds, so a different command
    // given during the wait wins. The status comes back with a target of 1.
    if (_acceleratorStatus == nas) ChangeAcceleratorStatus(remembered, 1.0f, false);
}

float CarController::GetGroundPc() const {
    // A car without a ready model or axles counts as fully grounded, so it is not taken for one in
    // the air, and the division below never meets zero. Two axles with three wheels down give 3 /
    // 4 = 0.75.
    if (!_modelReady) return 1.0f;
    if (_axles.empty()) return 1.0f;
    int grounded = 0;
    for (const AxleInfo& axle : _axles) grounded += axle.IsGrounded();
    return float(grounded) / float(2 * _axles.size());
}

// Throttle progress per second: an acceleration time of 2 s gives 0.5.
float CarController::GetAcceleration() const { return 1.0f / _parametersObject->AccelerationTime(); }

HitZone CarController::DefineHitZone(const Vector3& pos) const {
    const CarModel* model = _modelController.Get();
    return model ? model->DefineHitZone(pos) : HitZone::Undefined;
}

bool CarController::IsPlayersCar() const {
    const CarBehaviourScript* script = _behaviourScript.Get();
    return script && script->Driver().IsPlayer;
}

void CarController::Relocate(const SpawnPoint& point) { Relocate(point.Position, point.Rotation); }

void CarController::Relocate(const Transform& point) { Relocate(point.Position(), point.Rotation()); }

void CarController::Relocate(const Vector3& pos, const Quaternion& rot) {
    Crashmoor::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    // Without this the car would carry its falling speed and spin into the new pose.
    body->SetVelocity(Vec3::Zero);
    body->SetAngularVelocity(Vec3::Zero);
    body->MovePosition(pos);
    body->MoveRotation(rot);
}

void CarController::ApplyForce(const Vector3& force, ForceMode forceMode) {
    if (_isKilled) return;
    if (Crashmoor::Rigidbody* body = _rigidbody.Get()) body->AddForce(force, forceMode);
}

void CarController::Kill() {
    // Outside a running session a car cannot be killed, and a second kill does nothing.
    if (_isKilled || !_sessionStarted) return;
    // Throttle and brakes are released before _isKilled is set, since both commands are refused
    // after it.
    ChangeAcceleratorStatus(Crashmoor::AcceleratorStatus::Idle, 1.0f, false);
    SetBrakes(false);
    _isKilled = true;
    if (Crashmoor::Rigidbody* body = _rigidbody.Get())
        body->AddForce(Vec3::Up * (_mass * KILL_IMPULSE_PER_MASS), ForceMode::Impulse);
    // Raised while the component still exists, so listeners can use the car. _isKilled is already
    // set, so a listener that calls Kill again gets no second round.
    OnCarKilled.Invoke();
    GetWorld().Destroy(this);
}

void CarController::OnSessionEnd() {
    _sessionStarted = false;
    // Idle zeroes the driven wheels directly. That matters because FixedUpdate stops writing to
    // the wheels once the session is over, and the last torque would remain.
    ChangeAcceleratorStatus(Crashmoor::AcceleratorStatus::Idle, 1.0f, false);
    ChangeSteerValue(0.0f);
}

void CarController::Update() {
    if (const Crashmoor::Rigidbody* body = _rigidbody.Get()) _speed = glm::length(body->Velocity());
}

void CarController::FixedUpdate() {
    Crashmoor::Rigidbody* body = _rigidbody.Get();
    if (_sessionStarted && !_isKilled) {
        const float dt = Time::FixedDeltaTime();
        const ParametersObject& p = *_parametersObject;
        // Throttle: the torque this step, or none to keep what the wheels last got.
        std::optional<float> torque;
        // With a 0.02 s step and an acceleration time of 2 s, progress moves 0.01 per step, so
        // full throttle from rest takes 100 steps.
        const float step = dt / p.AccelerationTime();
        if (_acceleratorStatus == Crashmoor::AcceleratorStatus::Backway) {
            // Reverse is negative progress. With a BackwaySpeedPercent of 0.5 and a target of 1 it
            // runs from 0 to -0.5, which is half the motor torque backwards.
            const float goal = -_carSettings->BackwaySpeedPercent();
            if (_accelerationProgress != goal) {
                _accelerationProgress = MoveTowards(_accelerationProgress, _accelerationTarget * goal, step);
                torque = _accelerationProgress * p.MotorTorque();
            }
        } else if (_acceleratorStatus == Crashmoor::AcceleratorStatus::Accelerate) {
            if (_accelerationProgress != _accelerationTarget) {
                _accelerationProgress = MoveTowards(_accelerationProgress, _accelerationTarget, step);
                torque = _accelerationProgress * p.MotorTorque();
            }
        }
        // With a steer time of 0.5 s and a 0.02 s step, steering moves 0.04 per step, 25 steps
        // from centre to full. Returning to the centre has its own rate.
        const float steerRate = dt / p.SteerTime() * (_steerTarget == 0.0f ? STEER_RETURN_RATE : 1.0f);
        _steerProgress = MoveTowards(_steerProgress, _steerTarget, steerRate);
        // The steering angle shrinks in proportion to speed: at half the top speed it loses half
        // of STEER_SPEED_REDUCTION. A top speed of 0 means no reduction instead of a division by
        // zero.
        const float k = _maxSpeed == 0.0f ? 0.0f : (_speed / _maxSpeed) * STEER_SPEED_REDUCTION;
        if (_modelReady) {
            const float angle = p.SteerAngle() * _steerProgress * (1.0f - k);
            for (const AxleInfo& axle : _axles) {
                WheelCollider* l = axle.leftWheel.Get();
                WheelCollider* r = axle.rightWheel.Get();
                if (axle.steering) {
                    if (l) l->SetSteerAngle(angle);
                    if (r) r->SetSteerAngle(angle);
                }
                if (axle.motor && torque) {
                    if (l) l->SetMotorTorque(*torque);
                    if (r) r->SetMotorTorque(*torque);
                }
                if (_useAntiRoll) AntiRoll(axle);
            }
        }
    }
    // Done outside the session check, so the position stays current before the start and after the
    // end too.
    if (body) _position = body->Position();
}

void CarController::AntiRoll(const AxleInfo& axle) {
    WheelCollider* l = axle.leftWheel.Get();
    WheelCollider* r = axle.rightWheel.Get();
    Crashmoor::Rigidbody* body = _rigidbody.Get();
    // The force depends on the difference between the two sides, so an axle missing a wheel is
    // left alone.
    if (!l || !r || !body) return;
    auto travel = [](const WheelCollider& w, bool& grounded) {
        WheelHit hit;
        grounded = w.GetGroundHit(hit);
        // A wheel in the air counts as fully extended.
        if (!grounded) return 1.0f;
        const float y = w.GetTransform().InverseTransformPoint(hit.point).y;
        // The share of the suspension's travel in use, 0 when pressed in and 1 when stretched out.
        // A radius of 0.4, a suspension distance of 0.2 and a contact at y = -0.5 give (0.5 - 0.4)
        // / 0.2 = 0.5.
        return (-y - w.Radius()) / w.SuspensionDistance();
    };
    bool groundedL = false, groundedR = false;
    const float f = (travel(*l, groundedL) - travel(*r, groundedR)) * ANTI_ROLL;
    if (!groundedR) body->AddForceAtPosition(l->GetTransform().Up() * -f, l->GetTransform().Position());
    if (!groundedL) body->AddForceAtPosition(r->GetTransform().Up() * -f, r->GetTransform().Position());
}

// Copies the physics poses to the visible wheels after the frame's other updates. A killed car's
// wheels stay as they were.
void CarController::LateUpdate() {
    if (!_modelReady || _isKilled) return;
    for (const AxleInfo& axle : _axles) {
        Vector3 p;
        Quaternion q;
        if (const WheelCollider* w = axle.leftWheel.Get(); w && axle._leftWheelModel) {
            w->GetWorldPose(p, q);
            axle._leftWheelModel->GetTransform().SetPositionAndRotation(p, q);
        }
        if (const WheelCollider* w = axle.rightWheel.Get(); w && axle._rightWheelModel) {
            w->GetWorldPose(p, q);
            axle._rightWheelModel->GetTransform().SetPositionAndRotation(p, q);
        }
    }
}

void CarController::OnCollisionEnter(const Collision& collision) {
    // Listeners hear of contacts at any time, while the model gets hits only from a living car in
    // a running session.
    OnContactBeginEvent.Invoke(collision);
    if (!_sessionStarted || _isKilled) return;
    if (CarModel* model = _modelController.Get()) model->ReportHit(*this, collision);
}

void CarController::OnCollisionExit(const Collision& collision) { OnContactEndEvent.Invoke(collision); }

// Drops the subscription, so the game manager no longer notifies a destroyed car.
void CarController::OnDestroy() { _session.Reset(); }

} // namespace Crashmoor
