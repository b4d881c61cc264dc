/*
 * Counts `_timeLeft` down by the frame time and deactivates the object at zero; a `_time` of 0
 * ends in the first Update.
 */
#include "devtools/Disabler.h"

#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void Disabler::Describe(Fields<Disabler>& f) { CM_FIELD(f, _time).Range(0, 3600); }

void Disabler::OnEnable() { _timeLeft = _time; }

void Disabler::Update() {
    _timeLeft -= Time::DeltaTime();
    if (_timeLeft <= 0.0f) GetGameObject().SetActive(false);
}

} // namespace Crashmoor
