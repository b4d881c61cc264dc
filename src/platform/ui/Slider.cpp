/*
 * Keeps a number within a range and mirrors it in two other rectangles. Pointer events and
 * SetValue share one path that constrains, compares and then notifies. LateUpdate copies the value
 * into the anchors of fill and handle, so they follow silent changes too.
 */
#include "platform/ui/Slider.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Crashmoor {

void Slider::Describe(Fields<Slider>& f) {
    CM_FIELD(f, _minValue);
    CM_FIELD(f, _maxValue);
    CM_FIELD(f, _value);
    CM_FIELD(f, _wholeNumbers);
    CM_FIELD(f, _fillRect);
    CM_FIELD(f, _handleRect);
}

float Slider::Constrain(float v) const {
    // The range may run backwards, but std::clamp needs its lower bound first.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    // Fits the old value to the new range, raising the event if it moves: 8 becomes 5 under 0 to
    // 5.
    SetValue(_value);
}

float Slider::NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }

void Slider::SetValueWithoutNotify(float value) { _value = Constrain(value); }

void Slider::SetValue(float value) {
    const float v = Constrain(value);
    // Compared after constraining, so dragging on past an end raises nothing.
    if (v == _value) return;
    _value = v;
    OnValueChanged(_value);
}

void Slider::FromPointer(const Vector2& p) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect& r = rt->Rect();
    // A rectangle with no width yields _minValue instead of a division by zero.
    const float t = r.Size().x > 0.0f ? Clamp01((p.x - r.min.x) / r.Size().x) : 0.0f;
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    _dragPointer = e.pointerId;
    FromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    // Only the pointer that went down last moves the value; other fingers are ignored.
    if (e.pointerId == _dragPointer) FromPointer(e.position);
}

void Slider::LateUpdate() {
    const float t = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = _handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

} // namespace Crashmoor
