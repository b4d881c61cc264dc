#pragma once
// BotController: a computer driver, on "Main/ENEMY", made by the level manager for one
// opponent of the league (SetInitialValues right after it is instantiated). It builds its
// car, waits for the session and then drives by a timed decision loop: keep accelerating,
// ram a car straight ahead, swerve towards the player's side when a wall is ahead, and get
// unstuck by reversing (in view of the camera; the wheels turned the other way as the reverse
// begins) or by being turned round in place (out of view). Decisions come 0.1 .. 1.5 s apart;
// on an arena that starts on a trampoline the first one waits 5 s, for the launch to land.
//
// Each car gets its own loop, which ends with that car: a respawned bot runs exactly one.
// The camera is the one the scene is drawn from (Camera::Main(), the fight's own camera);
// with none, every bot counts as out of view.

#include "common/CarType.h"
#include "platform/core/Ref.h"
#include "session/GameManager.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/ILeagueDriver.h"

namespace Crashmoor {

class CarController;
class PersonSettings;

class BotController : public CarBehaviourScript, public ISessionObject, public ILeagueDriver {
public:
    static constexpr double TRAMPOLINE_START_WAIT = 5.0; // seconds before the first decision on a trampoline start
    static constexpr float MIN_WAIT = 0.1f, WAIT_SPREAD = 1.4f; // seconds
    static constexpr float STUCK_SPEED_SQUARED = 1.0f; // squared units per second of wait
    static constexpr float REVERSE_AFTER = 1.0f, TURN_AFTER = 2.0f; // seconds stuck
    static constexpr float RAM_CHANCE_THRESHOLD = 0.3f;

    void SetInitialValues(const PersonSettings& i_personSettings, int id) override;

    void OnSessionStart() override { _sessionStarted = true; }
    void OnSessionEnd() override { _sessionStarted = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool CarReady() const { return _carReady; }
    float AwaitTime() const { return _awaitTime; }
    float LastWait() const { return _lastTime; } // the wait of the loop now running, or last run

protected:
    float RespawnTime() const override;
    CarType DefineCarType() const override { return _carType; }
    Routine RespawnRoutine() override;

private:
    Routine PrepareCarModel(bool firstLaunch);
    Routine MoveRoutine(double startTime, Ref<Crashmoor::CarController> car);
    void Decide(Crashmoor::CarController& car);
    void Unstick(Crashmoor::CarController& car);

    bool _sessionStarted = false;
    bool _carReady = false;
    float _carAcceleration = 1.0f;
    float _awaitTime = 0.0f;
    float _lastTime = 0.0f;
    CarType _carType = CarType::Kafer;
    uint32_t _trackCastLayermask = 0;
    Vector3 _previousPos{0.0f};
    bool _hasDriver = false;
    SessionSubscription _session;
};

} // namespace Crashmoor
