/*
 * Runs a fade clock from 0 to 1 and writes the curve's value at that point to the canvas group.
 * OnEnable restarts the clock at alpha 0, and Update advances it until it is done.
 */
#include "hud/ActivateAlphaEffect.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace Crashmoor {

void ActivateAlphaEffect::Describe(Fields<ActivateAlphaEffect>& f) {
    CM_FIELD(f, _canvasGroup);
    CM_FIELD(f, _animationCurve);
    CM_FIELD(f, _destroyAfterEffect);
    CM_FIELD(f, _time);
}

void ActivateAlphaEffect::OnEnable() {
    if (!_canvasGroup) _canvasGroup = Ref<CanvasGroup>(GetComponent<CanvasGroup>());
    _progress = 0.0f;
    SetAlpha(0.0f);
}

void ActivateAlphaEffect::Update() {
    if (_progress == 1.0f) return;
    // With _time 2, a frame of 0.5 s adds 0.25. The min lands on exactly 1, which the equality
    // tests rely on.
    _progress = _time > 0.0f ? std::min(1.0f, _progress + Time::DeltaTime() / _time) : 1.0f;
    SetAlpha(_animationCurve.Evaluate(_progress));
    if (_progress == 1.0f && _destroyAfterEffect) GetWorld().Destroy(this);
}

void ActivateAlphaEffect::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

} // namespace Crashmoor
