/*
 * Animates two overlaid fill images towards the tracked health. LateUpdate polls the module,
 * OnValueChanged snaps one image to the new value and chooses the direction, and the other image
 * then catches up frame by frame.
 */
#include "hud/DriverHpBar.h"

#include "damage/HPModule.h"
#include "platform/core/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"

namespace Crashmoor {

void DriverHpBar::Describe(Fields<DriverHpBar>& f) {
    CM_FIELD(f, _progressBar);
    CM_FIELD(f, _backgroundProgressBar);
    CM_FIELD(f, _hpChangeTime);
    CM_FIELD(f, _damageColor);
    CM_FIELD(f, _hpRestoreColor);
}

void DriverHpBar::TEST_SetImages(Image* front, Image* back) {
    _progressBar = front;
    _backgroundProgressBar = back;
}

void DriverHpBar::StartTracking(HPModule& hpModule) {
    _hpModule = &hpModule;
    _hpTarget = hpModule.HpPercent();
    // Both bars jump to the new car's health, so a reused bar does not animate from the previous
    // car's value.
    if (Image* front = _progressBar.Get()) front->SetFillAmount(_hpTarget);
    if (Image* back = _backgroundProgressBar.Get()) back->SetFillAmount(_hpTarget);
    _animationHpIsRaising = Animation::None;
    _isTracking = true;
}

void DriverHpBar::StopTracking() {
    _isTracking = false;
    _hpModule = nullptr;
}

void DriverHpBar::OnValueChanged(float x) {
    if (x == _hpTarget) return;
    Image* front = _progressBar.Get();
    Image* back = _backgroundProgressBar.Get();
    // The comparison uses the fill on screen, not the old target. If a heal to 0.8 has brought the
    // front to 0.6 when health drops to 0.7, the bar is still rising and only its goal moves.
    const float shown = front ? front->FillAmount() : _hpTarget;
    if (x > shown) {
        if (back) {
            back->SetColor(_hpRestoreColor);
            back->SetFillAmount(x);
        }
        _animationHpIsRaising = Animation::Raising;
    } else {
        if (back) back->SetColor(_damageColor);
        if (front) front->SetFillAmount(x);
        _animationHpIsRaising = Animation::Falling;
    }
    _hpTarget = x;
}

void DriverHpBar::LateUpdate() {
    if (!_isTracking) return;
    if (HPModule* hp = _hpModule.Get()) OnValueChanged(hp->HpPercent());
    if (_animationHpIsRaising == Animation::None) return;
    Image* moving = (_animationHpIsRaising == Animation::Raising ? _progressBar : _backgroundProgressBar).Get();
    if (!moving) {
        _animationHpIsRaising = Animation::None;
        return;
    }
    // At 0.5 s for a full bar, a 0.05 s frame moves the fill by 0.1; the tiny divisor avoids
    // dividing by zero.
    const float step = Time::DeltaTime() / (_hpChangeTime > 0.0f ? _hpChangeTime : 1e-6f);
    const float fill = MoveTowards(moving->FillAmount(), Clamp01(_hpTarget), step);
    moving->SetFillAmount(fill);
    // Tested against the same clamped goal the fill moves to, so a target outside 0 to 1 can still
    // end the move.
    if (fill == Clamp01(_hpTarget)) _animationHpIsRaising = Animation::None;
}

} // namespace Crashmoor
