/*
 * Turns the positions of living opponents into a set of held buttons each frame and hands that set
 * to the player's button layout. Update picks a target from the list Rescan gathers, measures its
 * signed angle off the nose, then either backs the car out or drives on, with nitro considered
 * only while driving. The stuck timer, the reverse timer and the nitro latch carry a decision from
 * one frame to the next, and they are cleared whenever the layout, a living player or running time
 * is missing.
 */
#include "fight/Autopilot.h"
#include "tutorial/TutorialAutopilot.h"

#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "drivers/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "session/GameManager.h"
#include "vehicle/NitroBooster.h"

#include <cmath>

namespace Crashmoor {

namespace {

// An inactive object ends the walk for its whole subtree, so drivers below it are not gathered.
template <class F>
void VisitLive(const GameObject& o, F& f) {
    if (!o.ActiveInHierarchy()) return;
    f(o);
    for (const auto& child : o.Children()) VisitLive(*child, f);
}

// Gives each button its own finger: a button whose value is 2 is held by finger 902.
int Finger(ControlButtonID id) { return Autopilot::FINGER_BASE + static_cast<int>(id); }

} // namespace

void Autopilot::Rescan() {
    _opponentCount = 0;
    auto collect = [this](const GameObject& o) {
        // Keeps the write inside the fixed array: once 16 drivers are listed, the walk goes on but
        // adds nobody.
        if (_opponentCount == MAX_OPPONENTS) return;
        auto* driver = o.GetComponent<CarBehaviourScript>();
        // The player's own car carries a driver too; without the cast it would be the nearest
        // target, at distance zero.
        if (driver && !dynamic_cast<PlayerController*>(driver)) _opponents[_opponentCount++] = driver;
    };
    for (const auto& root : GetWorld().Roots()) VisitLive(*root, collect);
}

void Autopilot::Awake() {
    if (!GetGameObject().GetComponent<TutorialAutopilot>()) GetGameObject().AddComponent<TutorialAutopilot>();
    // It drives with the buttons, whatever layout the player chose in the settings.
    if (Ref<GameManager> manager = GameManager::Current())
        if (Ref<InputModule> module = manager->GetPlayerInputModule<InputModule>())
            if (!module->PinControllerType(InputModule::ControllerType::Buttons))
                Log::Warning("the autopilot joined a fight whose stick is already made: it cannot drive");
}

void Autopilot::Update() {
    ControlsUI* layout = ControlsUI::PlayersLayout();
    Ref<PlayerController> player = PlayerController::Current();
    // While the game stands still (a tutorial lesson waits for a press) the autopilot's
    // fingers leave the controls, as a player's would, so the lesson's own press is a fresh one.
    const bool paused = Time::TimeScale() == 0.0f;
    if (!layout || !player || player->IsDead() || paused) {
        _stuckTime = 0.0f;
        _reverseLeft = 0.0f;
        _nitroHeld = false;
        if (layout) ReleaseAll();
        return;
    }
    const float dt = Time::DeltaTime();
    // Starts at zero, so the first live frame gathers the opponents before a target is chosen.
    _rescanLeft -= dt;
    if (_rescanLeft <= 0.0f) {
        Rescan();
        _rescanLeft = RESCAN_TIME;
    }

    const Transform& self = player->GetTransform();
    const Vector3 position = self.Position();
    const Vector3 forward = ProjectOnPlane(self.Forward(), Vec3::Up);
    // Comparing a dot product of unit vectors with this cosine (about 0.26 for 75 degrees) tests
    // the angle on both sides at once.
    const float cosAhead = std::cos(AHEAD_ANGLE * DEG_TO_RAD);

    // The nearest opponent ahead, else the nearest of all.
    CarBehaviourScript* ahead = nullptr;
    CarBehaviourScript* nearest = nullptr;
    float aheadDistance = 0.0f, nearestDistance = 0.0f;
    for (size_t i = 0; i < _opponentCount; ++i) {
        CarBehaviourScript* o = _opponents[i].Get();
        // The list can be half a second old, so a driver on it may be gone or dead by now.
        if (!o || o->IsDead()) continue;
        const Vector3 to = ProjectOnPlane(o->Position() - position, Vec3::Up);
        const float distance = glm::length(to);
        if (!nearest || distance < nearestDistance) {
            nearest = o;
            nearestDistance = distance;
        }
        // The distance check comes first to keep a car at the same spot from causing a division by
        // zero.
        const bool inFront = distance > 1e-3f && glm::dot(SafeNormalize(forward), to / distance) >= cosAhead;
        if (inFront && (!ahead || distance < aheadDistance)) {
            ahead = o;
            aheadDistance = distance;
        }
    }
    CarBehaviourScript* target = ahead ? ahead : nearest;
    const float distance = ahead ? aheadDistance : nearestDistance;
    _target = target;

    float angle = 0.0f; // positive: the target is to the right
    if (target) angle = SignedAngle(forward, ProjectOnPlane(target->Position() - position, Vec3::Up), Vec3::Up);

    Wanted wanted;
    Ref<CarController> car = player->CarController();
    const float speed = car ? car->Speed() : 0.0f;
    // With 0.01 s left and a 0.02 s frame the timer drops below zero, brake stays false, and the
    // block below presses the gas in this same frame.
    if (_reverseLeft > 0.0f) {
        _reverseLeft -= dt;
        wanted.brake = _reverseLeft > 0.0f;
        wanted.right = wanted.brake && _reverseSteerRight;
        wanted.left = wanted.brake && !_reverseSteerRight;
        _stuckTime = 0.0f;
        _nitroHeld = false;
    }
    if (!wanted.brake) {
        wanted.gas = true;
        if (target) {
            wanted.right = angle > STEER_DEADBAND;
            wanted.left = angle < -STEER_DEADBAND;
        }
        // One frame at STUCK_SPEED or faster starts the count again, so only an unbroken crawl
        // leads to reversing.
        _stuckTime = speed < STUCK_SPEED ? _stuckTime + dt : 0.0f;
        if (_stuckTime >= STUCK_TIME) {
            // Back out, turning the car's nose towards the target.
            _stuckTime = 0.0f;
            // A draw of 0.5 gives 0.9 + 0.7 * 0.5 = 1.25 seconds.
            _reverseLeft = REVERSE_TIME_MIN + (REVERSE_TIME_MAX - REVERSE_TIME_MIN) * static_cast<float>(_random.NextDouble());
            // Steering left while rolling backwards swings the nose right, so a target at +40
            // degrees asks for left. With no target the angle is 0 and it also steers left.
            _reverseSteerRight = angle < 0.0f;
            _nitroHeld = false;
            wanted = Wanted{};
            wanted.brake = true;
            wanted.right = _reverseSteerRight;
            wanted.left = !_reverseSteerRight;
        }
    }
    if (!wanted.brake && target) {
        const auto* booster = player->GetComponent<NitroBooster>();
        const float tank = booster ? booster->NitroValue() : 0.0f;
        // The fuel threshold depends on the latch: a tank at 0.1 keeps a lit nitro going but
        // cannot light a new one.
        const bool linedUp = std::fabs(angle) <= NITRO_ANGLE && distance >= NITRO_MIN_RANGE && distance <= NITRO_MAX_RANGE;
        // Once lit, it keeps the button until it is no longer lined up or the tank is dry.
        _nitroHeld = linedUp && (_nitroHeld ? tank > 0.0f : tank >= NITRO_MIN_TANK);
        wanted.nitro = _nitroHeld;
    }
    layout->HoldButtons(wanted, &Finger);
}

void Autopilot::ReleaseAll() {
    if (ControlsUI* layout = ControlsUI::PlayersLayout()) layout->HoldButtons(Wanted{}, &Finger);
}

void Autopilot::OnDisable() {
    // Lift every finger it has down, even when the controls have gone quiet.
    if (ControlsUI* layout = ControlsUI::PlayersLayout(true)) layout->HoldButtons(Wanted{}, &Finger);
}

} // namespace Crashmoor
