/*
 * Draws one car's tag from values its caller supplies: AlphaFor, ScaleFor and NameFit are pure
 * functions giving opacity, size and font factors, and the rest applies them to the components.
 * Awake records the authored sizes that later scaling multiplies, so it has to run before
 * StartTracking. From then on each TryUpdateVisibility call fades, places and scales the tag,
 * until Stop drops the car and hides it.
 */
#include "hud/DriverMarker.h"

#include "damage/HPModule.h"
#include "hud/DriverHpBar.h"
#include "hud/HudLayout.h"
#include "hud/HudVisibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "uikit/FlagImage.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

void DriverMarker::Describe(Fields<DriverMarker>& f) {
    CM_FIELD(f, _minScale);
    CM_FIELD(f, _visibilityBorderPc);
    CM_FIELD(f, _flag);
    CM_FIELD(f, _nameLabel);
    CM_FIELD(f, _canvasGroup);
    CM_FIELD(f, _contentObject);
    CM_FIELD(f, _driverHpBar);
}

float DriverMarker::AlphaFor(float distancePc, float visibilityBorderPc) {
    if (distancePc <= visibilityBorderPc) return 1.0f;
    if (visibilityBorderPc >= 1.0f) return 0.0f;
    // Fades linearly from the border to the limit: with a border of 0.8, a distance of 0.9 gives 1
    // - 0.1 / 0.2 = 0.5. A border of 1 or more has returned above, which keeps the divisor from
    // being zero.
    return Clamp01(1.0f - (distancePc - visibilityBorderPc) / (1.0f - visibilityBorderPc));
}

float DriverMarker::ScaleFor(float distancePc, float minScale) { return Lerp(1.0f, minScale, distancePc); }

float DriverMarker::NameFit(float textWidth, float roomWidth) {
    if (textWidth <= roomWidth || textWidth <= 0.0f) return 1.0f;
    // A name 150 wide in a room of 120 is drawn at 0.8; one 300 wide would need 0.4 and is held at
    // 0.6. A width of zero, meaning unmeasured, has already returned 1.
    return std::max(MIN_NAME_FIT, roomWidth / textWidth);
}

void DriverMarker::Awake() {
    // Taken before ApplyScale first overwrites sizeDelta; later sizes are computed from this copy,
    // so the factors do not compound.
    if (auto* rect = GetComponent<RectTransform>()) _baseSize = rect->sizeDelta;
    if (Text* name = _nameLabel.Get()) {
        _baseFontSize = name->FontSize();
        name->AssignText(name->GetText()); // room for a driver's name, made now
        // The name's place: its anchors' share of the marker's width plus its own size (its
        // parent spans the marker).
        if (const auto* r = name->GetGameObject().GetComponent<RectTransform>())
            _nameRoom = (r->anchorMax.x - r->anchorMin.x) * _baseSize.x + r->sizeDelta.x;
    }
}

void DriverMarker::StartTracking(CarBehaviourScript& owner, float distancePercent, float nameWidthPerPixel) {
    _carOwner = &owner;
    _target = owner.CarController();
    if (FlagImage* flag = _flag.Get()) flag->SetCountry(owner.Driver().Country);
    if (Text* name = _nameLabel.Get()) {
        name->AssignText(owner.Driver().Name);
        _nameFit = NameFit(nameWidthPerPixel * _baseFontSize, _nameRoom);
        // _scale may be left over from the marker's previous car, and ApplyScale returns early
        // when the factor has not changed, so the new fit has to be applied here.
        name->SetFontSize(_baseFontSize * _nameFit * _scale);
    }
    _isTracking = true;
    SetAlpha(distancePercent);
    if (DriverHpBar* bar = _driverHpBar.Get()) {
        CarController* car = _target.Get();
        HPModule* hp = car ? HPModule::Of(*car) : nullptr;
        if (hp) bar->StartTracking(*hp);
    }
}

bool DriverMarker::StillTracking() const {
    if (!_isTracking) return false;
    CarController* car = _target.Get();
    if (!car) return false;
    HPModule* hp = HPModule::Of(*car);
    // A car without an HPModule counts as alive.
    return !hp || !hp->IsKilled();
}

bool DriverMarker::TryUpdateVisibility(float distancePc, const Vector2& screenPosition, bool hidden, bool crowded) {
    if (!StillTracking()) return false;
    const float alpha = AlphaFor(distancePc, _visibilityBorderPc) * (crowded ? CROWDED_ALPHA : 1.0f);
    SetAlpha(hidden ? 0.0f : alpha);
    if (auto* rect = GetComponent<RectTransform>()) HudLayout::PlaceAtScreenPoint(*rect, screenPosition);
    ApplyScale(ScaleFor(distancePc, _minScale) * (crowded ? CROWDED_SCALE : 1.0f));
    return true;
}

void DriverMarker::ApplyScale(float s) {
    if (s == _scale) return;
    _scale = s;
    GetTransform().SetLocalScale(Vector3(s));
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = _baseSize * s;
    if (Text* name = _nameLabel.Get()) name->SetFontSize(_baseFontSize * _nameFit * s);
}

Vector2 DriverMarker::ScreenHalfSizeAt(float distancePc) const {
    // Uses the distance factor alone, without CROWDED_SCALE, because the panel needs the box
    // before it can tell which markers are crowded.
    return _baseSize * ScaleFor(distancePc, _minScale) * 0.5f * HudLayout::CanvasScale(*this);
}

void DriverMarker::Stop() {
    _target = nullptr;
    _isTracking = false;
    SetAlpha(0.0f);
    if (DriverHpBar* bar = _driverHpBar.Get()) bar->StopTracking();
}

void DriverMarker::SetAlpha(float x) {
    // The initial _canvasAlpha of -1 lies outside the 0 to 1 range, so the first real opacity gets
    // through.
    if (x == _canvasAlpha) return;
    _canvasAlpha = x;
    if (CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(x);
    const bool visible = x > 0.0f;
    if (visible != _isVisible) {
        _isVisible = visible;
        HudVisibility::SetShown(_contentObject.Get(), visible);
    }
}

} // namespace Crashmoor
