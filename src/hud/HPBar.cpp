/*
 * Shows the player's health as a bar's fill and colour. Prepare waits for the car, subscribes
 * OnHpChanged to its HPModule and then shows the starting value; a respawn runs Prepare again if
 * the bar is active.
 */
#include "hud/HPBar.h"

#include "damage/HPModule.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void HPBar::Describe(Fields<HPBar>& f) {
    CM_FIELD(f, _hpBar);
    CM_FIELD(f, _lowColor);
    CM_FIELD(f, _middleColor);
    CM_FIELD(f, _highColor);
}

Color HPBar::ColorFor(float x, const Color& low, const Color& middle, const Color& high) {
    // Two blends meet at 0.5, where both give middle: 0.25 lies halfway from low to middle, 0.75
    // halfway from middle to high.
    if (x < 0.5f) return glm::mix(low, middle, Clamp01(2.0f * x));
    return glm::mix(middle, high, Clamp01((x - 0.5f) * 2.0f));
}

void HPBar::Start() {
    // The player's driver may not exist yet: the respawn handler is attached by the first
    // prepare, once it does.
    StartRoutine(Prepare(), "player health bar");
}

Routine HPBar::Prepare() {
    auto carReady = [] {
        Ref<PlayerController> p = PlayerController::Current();
        CarController* car = p ? p->CarController().Get() : nullptr;
        return car && car->ModelReady() && HPModule::Of(*car);
    };
    co_await WaitUntil(carReady);
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) co_return;
    if (!_reviveSubscribed) {
        _reviveSubscribed = true;
        _reviveSubscription = player->OnCarRespawnedEvent.Subscribe([this] {
            if (GetGameObject().ActiveInHierarchy()) StartRoutine(Prepare(), "player health bar");
        });
    }
    Ref<HPModule> hp = HPModule::Of(*player->CarController());
    // Prepare looks the module up afresh on each run, and the field holds the subscription of the
    // latest run only.
    _hpSubscription = hp->OnHpChangedEvent.Subscribe([this](float x) { OnHpChanged(x); });
    // A module that disappears also ends the wait, which could otherwise never finish; the check
    // below then skips it.
    auto hpReady = [hp] { return !hp || hp->IsReady(); };
    co_await WaitUntil(hpReady);
    if (hp) OnHpChanged(hp->HpPercent());
}

void HPBar::OnHpChanged(float x) {
    _hpBar.SetFillAmount(x);
    _hpBar.SetColor(ColorFor(x, _lowColor, _middleColor, _highColor));
}

} // namespace Crashmoor
