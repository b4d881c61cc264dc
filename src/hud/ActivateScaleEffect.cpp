/*
 * Drives a uniform scale from one falling progress value: ActivateEffect sets it to 1, Update runs
 * it down to 0 and OnDisable drops it there at once.
 */
#include "hud/ActivateScaleEffect.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>

namespace Crashmoor {

void ActivateScaleEffect::Describe(Fields<ActivateScaleEffect>& f) {
    CM_FIELD(f, _maxScale);
    CM_FIELD(f, _effectTime);
}

void ActivateScaleEffect::ActivateEffect() {
    _progress = 1.0f;
    ApplyScale();
}

void ActivateScaleEffect::OnEnable() { ActivateEffect(); }

void ActivateScaleEffect::OnDisable() {
    _progress = 0.0f;
    ApplyScale();
}

void ActivateScaleEffect::Update() {
    if (_progress == 0.0f) return;
    // A zero or negative effect time ends the pulse at once rather than dividing by zero.
    _progress = _effectTime > 0.0f ? std::max(0.0f, _progress - Time::DeltaTime() / _effectTime) : 0.0f;
    ApplyScale();
}

void ActivateScaleEffect::ApplyScale() {
    // With _maxScale 2, progress 0.5 gives 1.5. At rest the result is 1, whatever local scale the
    // object had before.
    const float s = 1.0f + (_maxScale - 1.0f) * _progress;
    GetTransform().SetLocalScale(Vector3(s, s, s));
}

} // namespace Crashmoor
