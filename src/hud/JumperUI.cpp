/*
 * Drives the jump bar and button from the jumper's charge. Start hooks up the session and the
 * click, then tries to bind to the player; Update retries until that works, then asks LookFor for
 * the colour and button state each frame. Session and player events only set flags and hide the
 * button, leaving Update to show it again.
 */
#include "hud/JumperUI.h"

#include "drivers/PlayerController.h"
#include "hud/HudVisibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "vehicle/Jumper.h"

namespace Crashmoor {

void JumperUI::Describe(Fields<JumperUI>& f) {
    CM_FIELD(f, _jumpBar);
    CM_FIELD(f, _basicColor);
    CM_FIELD(f, _readyColor);
    CM_FIELD(f, _jumpColor);
    CM_FIELD(f, _jumpButton);
}

JumperUI::Look JumperUI::LookFor(float p, bool jumping, const Color& basic, const Color& ready, const Color& jump) {
    // A running jump wins over the charge, so the button stays hidden even at p = 1.
    if (jumping) return {jump, false};
    // Below full charge the tint follows p: 0.5 gives the colour halfway between basic and ready.
    if (p < 1.0f) return {glm::mix(basic, ready, Clamp01(p)), false};
    return {ready, true};
}

void JumperUI::Start() {
    if (Ref<GameManager> manager = GameManager::Current()) {
        _sessionSubscription = manager->Subscribe(*this);
        // Reads the current state as well, in case the session is already running when the HUD
        // starts.
        _sessionActive = manager->GameState() == GameState::Game;
    }
    // `_jumpButtonEnabled` starts true so that this first call passes SetButton's equality check
    // and really hides the button.
    SetButton(false);
    _jumpBar.SetFillAmount(0.0f);
    if (GameObject* button = _jumpButton.Get())
        if (auto* b = button->GetComponentInChildren<Button>(true)) _clickSubscription = b->OnClickEvent.Subscribe([this] { Button_Jump(); });
    Bind();
}

// The jumper and the player's driver, once both exist (the HUD may start before the car).
bool JumperUI::Bind() {
    if (_bound) return true;
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) return false;
    _jumperScript = GetWorld().FindObjectOfType<Jumper>();
    // Taken from the player now, since the events below only report later changes.
    _playerAlive = !player->IsDead();
    _killedSubscription = player->OnKilledEvent.Subscribe([this] {
        _playerAlive = false;
        SetButton(false);
    });
    _revivedSubscription = player->OnCarRespawnedEvent.Subscribe([this] { _playerAlive = true; });
    _bound = true;
    return true;
}

void JumperUI::SetButton(bool shown) {
    // Update calls this every frame; only a change goes on to HudVisibility.
    if (shown == _jumpButtonEnabled) return;
    _jumpButtonEnabled = shown;
    HudVisibility::SetShown(_jumpButton.Get(), shown);
}

void JumperUI::Update() {
    // Bind comes first so binding goes on even while no session is active.
    if (!Bind() || !_sessionActive || !_playerAlive) return;
    Jumper* jumper = _jumperScript.Get();
    if (!jumper) return;
    const float p = jumper->ChargeProgress();
    const Look look = LookFor(p, jumper->IsJumping(), _basicColor, _readyColor, _jumpColor);
    SetButton(look.button);
    _jumpBar.SetColor(look.color);
    _jumpBar.SetFillAmount(p);
}

void JumperUI::Button_Jump() {
    if (!_sessionActive) return;
    // The jumper itself refuses outside a fight, below full charge and during a jump.
    if (Jumper* jumper = _jumperScript.Get()) jumper->Jump();
}

void JumperUI::OnSessionEnd() {
    _sessionActive = false;
    // Must be done here, because Update returns early once the session is inactive.
    SetButton(false);
}

} // namespace Crashmoor
