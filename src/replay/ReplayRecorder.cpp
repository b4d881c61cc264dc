/*
 * Turns press and release events of the layout's button zones into frame-stamped changes. Awake
 * fixes the frame the count starts from, Update marks that its phase has been reached, and each
 * event is dated against these two marks.
 */
#include "replay/ReplayRecorder.h"

#include "drivers/ButtonZone.h"
#include "drivers/ControlsUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "replay/ReplayControls.h"

namespace Crashmoor {

void ReplayRecorder::Awake() {
    _startFrame = Time::FrameCount();
    _changes.reserve(4096);
}

void ReplayRecorder::Update() {
    _updatedFrame = Time::FrameCount();
    if (!_bound) Bind();
}

void ReplayRecorder::LateUpdate() {
    if (!_bound) Bind();
}

void ReplayRecorder::Bind() {
    ControlsUI* layout = ControlsUI::PlayersLayout(true);
    if (!layout) return;
    for (const ControlButtonID id : ReplayControls::BUTTONS) {
        Ref<ButtonZone> zone = layout->GetButton(id);
        if (!zone) continue;
        ButtonZone* z = zone.Get();
        const auto button = static_cast<uint8_t>(id);
        _subscriptions.push_back(z->OnPointerEnterZoneEvent.Subscribe([this, z, button] { OnZone(*z, button, true); }));
        _subscriptions.push_back(z->OnPointerExitZoneEvent.Subscribe([this, z, button] { OnZone(*z, button, false); }));
    }
    // A layout whose buttons are not there yet is looked at again next frame.
    _bound = !_subscriptions.empty();
}

void ReplayRecorder::OnZone(const ButtonZone& zone, uint8_t button, bool down) {
    if (Time::InFixedStep()) return;
    if (!down && !zone.IsActiveAndEnabled()) return; // let go by the game hiding the panel
    const uint64_t now = Time::FrameCount();
    // Guards the unsigned subtraction below: with a start at frame 100, frame 101 becomes fight
    // frame 0, while frame 100 itself would wrap round.
    if (now <= _startFrame) return;
    ReplayButtonChange change;
    change.frame = static_cast<uint32_t>(now - _startFrame - 1);
    // _updatedFrame equals now only once this frame's Update has run, so that Update must come
    // before those of components that press buttons.
    change.phase = _updatedFrame == now ? ReplayButtonChange::Phase::Update : ReplayButtonChange::Phase::BeforePhysics;
    change.button = button;
    change.down = down;
    _changes.push_back(change);
}

} // namespace Crashmoor
