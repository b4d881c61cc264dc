#pragma once
// Slider: a value between `_minValue` and `_maxValue` set by dragging along the element.
//
// A pointer going down on the slider's rectangle, and dragging from there, sets the value
// from its x position across the rectangle (clamped; rounded when `_wholeNumbers`). The fill
// rectangle (`_fillRect`) is stretched from the left to the value, the handle (`_handleRect`)
// sits at it. OnValueChanged is raised with the new value when it changes, by a pointer or
// by SetValue; SetValueWithoutNotify changes it silently.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Crashmoor {

template <class T>
class Fields;
class RectTransform;

class Slider : public Component, public IPointerHandler {
public:
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    // The value as a fraction of the range, 0 .. 1.
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;

    static void Describe(Fields<Slider>& f);

private:
    float Constrain(float v) const;
    void FromPointer(const Vector2& position);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    int _dragPointer = -2;
};

} // namespace Crashmoor
