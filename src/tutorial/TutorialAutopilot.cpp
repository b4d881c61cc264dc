/*
 * Plays the tutorial's lessons without a person. Update looks for the tutorial, follows the stage
 * its canvas is showing and, after a short delay, calls Answer on each further frame until the
 * stage changes. Answer picks the input by stage and canvas type, through Tap for on-screen
 * buttons and Hold for practice sticks. All timing uses unscaled time, because a lesson sets the
 * time scale to 0.
 */
#include "tutorial/TutorialAutopilot.h"

#include "drivers/ButtonZone.h"
#include "drivers/ControlsUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/VirtualJoystick.h"
#include "tutorial/TutorialCanvas.h"
#include "tutorial/TutorialCanvas_Buttons.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialHitWindow.h"
#include "tutorial/TutorialHoldWindow.h"
#include "tutorial/TutorialSteerWindow.h"

namespace Crashmoor {

namespace {

// Starts the drag at the stick's centre if none is running, then pulls it one full radius in the
// given direction. Repeated calls continue the same drag, so the direction can change without
// letting go.
void Hold(VirtualJoystick* stick, const Vector2& direction) {
    if (!stick) return;
    if (!stick->IsDragging()) stick->BeginDrag(stick->Center());
    stick->Drag(stick->Center() + direction * stick->Radius());
}

} // namespace

void TutorialAutopilot::Update() {
    if (!_tutorial) {
        _searchTimer -= Time::UnscaledDeltaTime();
        if (_searchTimer > 0.0f) return;
        // The world is searched at most once per half second until a tutorial turns up.
        _searchTimer = 0.5f;
        _tutorial = GetWorld().FindObjectOfType<TutorialController>();
        if (!_tutorial) return;
    }
    // The tutorial settles on its variant's canvas once the fight's controls are set.
    Ref<TutorialCanvas> shown = _tutorial->Canvas();
    if (!shown) return;
    TutorialCanvas& canvas = *shown;
    const TutorialStage stage = canvas.ShowingStage();
    if (stage != _stage) {
        // A finger still down from the previous lesson is lifted first, so the next lesson begins
        // with a fresh press.
        LiftFinger();
        _stage = stage;
        _elapsed = 0.0f;
    }
    if (stage == TutorialStage::NotStarted) return;
    _elapsed += Time::UnscaledDeltaTime();
    if (_elapsed >= ANSWER_DELAY) Answer(canvas, stage, _elapsed);
}

void TutorialAutopilot::Answer(TutorialCanvas& canvas, TutorialStage stage, float elapsed) {
    GameObject* window = canvas.ShowingWindow();
    if (stage == TutorialStage::HitAdvice) {
        if (auto* hit = window ? window->GetComponent<TutorialHitWindow>() : nullptr) hit->Button_OnClick();
        return;
    }
    if (dynamic_cast<TutorialCanvas_Buttons*>(&canvas)) {
        // Press and release alternate from frame to frame: one call taps, the next lifts. A press
        // that did not close the window is therefore repeated.
        if (_pressedZone) {
            LiftFinger();
            return;
        }
        ControlButtonID button = ControlButtonID::Undefined;
        switch (stage) {
        case TutorialStage::NitroAdvice: button = ControlButtonID::Nitro; break;
        case TutorialStage::GasAdvice: button = ControlButtonID::Gas; break;
        case TutorialStage::ReverseAdvice: button = ControlButtonID::Brake; break;
        case TutorialStage::SteeringAdvice:
            // The steering lesson needs both buttons, so with a delay of 0.3 s the left one is
            // tapped from 0.3 s and the right one from 0.6 s on.
            button = elapsed < 2.0f * ANSWER_DELAY ? ControlButtonID::LeftSteer : ControlButtonID::RightSteer;
            break;
        default: break;
        }
        Tap(canvas, static_cast<int>(button));
        return;
    }
    if (!window) return;
    if (auto* steer = window->GetComponent<TutorialSteerWindow>()) {
        // The stick is held left until the window reports the left turn ready, then right.
        Hold(steer->_joystick.Get(), Vector2(steer->LeftTurnReady() ? 1.0f : -1.0f, 0.0f));
    } else if (auto* hold = window->GetComponent<TutorialHoldWindow>()) {
        Hold(hold->_joystick.Get(), Vector2(0.0f, stage == TutorialStage::ReverseAdvice ? -1.0f : 1.0f));
    }
}

void TutorialAutopilot::Tap(TutorialCanvas&, int button) {
    ControlsUI* controls = ControlsUI::PlayersLayout(true);
    if (!controls) return;
    Ref<ButtonZone> zone = controls->GetButton(static_cast<ControlButtonID>(button));
    if (!zone) return;
    zone->PointerEnter(FINGER);
    _pressedZone = Ref<Component>(zone.Get());
}

void TutorialAutopilot::LiftFinger() {
    // The reference is empty if the zone was destroyed meanwhile; the cast then gives null and
    // there is nothing to release.
    if (auto* zone = dynamic_cast<ButtonZone*>(_pressedZone.Get())) zone->PointerExit(FINGER);
    _pressedZone.Reset();
}

} // namespace Crashmoor
