/*
 * Connects the scoreboard's player events to the nitro booster on the same object; if either is
 * lacking, Start subscribes to nothing.
 */
#include "scoring/NitroRefill.h"

#include "scoring/HitsTable.h"
#include "vehicle/NitroBooster.h"

namespace Crashmoor {

void NitroRefill::Start() {
    Ref<HitsTable> table = HitsTable::Instance();
    const Ref<NitroBooster> nitro = GetComponent<NitroBooster>();
    if (!table || !nitro) return;
    _hitSubscription = table->PlayerHitEvent.Subscribe([nitro](const CarCollisionResult& result) {
        // Looked up again at each event, since the booster may be gone by then.
        if (NitroBooster* booster = nitro.Get()) booster->OnPlayerScored(result.Score);
    });
    _killSubscription = table->OnPlayerKillEvent.Subscribe([nitro](const Person&) {
        if (NitroBooster* booster = nitro.Get()) booster->OnPlayerKill();
    });
}

} // namespace Crashmoor
