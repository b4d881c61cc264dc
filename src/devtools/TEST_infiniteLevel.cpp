/*
 * Start launches a routine that waits START_DELAY and then applies the two settings once,
 * independently of each other; a missing timer or player is passed over without a retry.
 */
#include "devtools/TEST_infiniteLevel.h"

#include "damage/AdditionalDamage.h"
#include "devtools/DevTools.h"
#include "drivers/PlayerController.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentRegistry.h"
#include "session/RoundTimer.h"

namespace Crashmoor {

void TEST_infiniteLevel::Describe(Fields<TEST_infiniteLevel>& f) {
    CM_FIELD(f, _damageMultiplier);
    CM_FIELD(f, _useInfinite);
}

void TEST_infiniteLevel::Awake() { DevTools::AllowOrSwitchOff(*this, false); }

void TEST_infiniteLevel::Start() {
    if (DevTools::Enabled()) StartRoutine(Apply(), "infinite level");
}

Routine TEST_infiniteLevel::Apply() {
    co_await WaitForSeconds(START_DELAY);
    if (_useInfinite)
        if (auto* timer = GetWorld().FindObjectOfType<RoundTimer>()) timer->SetEnabled(false);
    // Exactly 1 means no extra damage, so no component is added; another value adds one to the
    // player present at this moment.
    if (_damageMultiplier != 1.0f)
        if (auto player = PlayerController::Current()) {
            auto* extra = player->GetGameObject().AddComponent<AdditionalDamage>();
            extra->SetMultiplier(_damageMultiplier);
        }
}

} // namespace Crashmoor
