/*
 * Plays a recorded fight's button changes back as finger touches on the player's on-screen
 * buttons. Awake notes the starting frame and registers the driver with ReplayInputSystem.
 * ApplyBeforePhysics and Update then move one shared cursor through the changes, the first
 * stopping at the current frame's Update-phase changes.
 */
#include "replay/ReplayDriver.h"

#include "drivers/ButtonZone.h"
#include "drivers/ControlsUI.h"
#include "drivers/InputModule.h"
#include "platform/core/Time.h"
#include "replay/ReplayControls.h"
#include "session/GameManager.h"

namespace Crashmoor {

void ReplayDriver::Awake() {
    _startFrame = Time::FrameCount();
    // A replay presses the buttons it recorded, whatever layout the settings now choose.
    if (Ref<GameManager> manager = GameManager::Current())
        if (Ref<InputModule> module = manager->GetPlayerInputModule<InputModule>())
            module->PinControllerType(InputModule::ControllerType::Buttons);
    GetWorld().GetOrCreateSystem<ReplayInputSystem>().SetDriver(Ref<ReplayDriver>(this));
}

void ReplayDriver::OnDestroy() {
    if (auto* system = GetWorld().GetSystem<ReplayInputSystem>()) system->SetDriver({});
}

uint64_t ReplayDriver::FightFrame() const {
    const uint64_t now = Time::FrameCount();
    // The frame after Awake's is fight frame 0: with a start at 100, frame 101 gives 0 and 105
    // gives 4. Awake's own frame also gives 0 instead of wrapping.
    return now > _startFrame ? now - _startFrame - 1 : 0;
}

void ReplayDriver::ApplyBeforePhysics() { ApplyUntil(FightFrame(), false); }

void ReplayDriver::Update() { ApplyUntil(FightFrame(), true); }

void ReplayDriver::ApplyUntil(uint64_t frame, bool includeUpdatePhase) {
    ControlsUI* layout = nullptr;
    while (_next < _changes.size()) {
        const ReplayButtonChange& c = _changes[_next];
        const bool due = c.frame < frame ||
                         (c.frame == frame && (includeUpdatePhase || c.phase == ReplayButtonChange::Phase::BeforePhysics));
        if (!due) break;
        // Advanced before the lookups, so a change whose layout or button is missing is dropped
        // and not retried.
        ++_next;
        if (!layout) layout = ControlsUI::PlayersLayout(true);
        if (!layout) continue;
        Ref<ButtonZone> zone = layout->GetButton(static_cast<ControlButtonID>(c.button));
        if (!zone) continue;
        const int finger = ReplayControls::FINGER_BASE + c.button;
        if (c.down) zone->PointerEnter(finger);
        else zone->PointerExit(finger);
    }
}

} // namespace Crashmoor
