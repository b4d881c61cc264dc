#pragma once
// DriverMarker: the floating tag over a computer driver's car — country flag, name and a
// small health bar. Full size and opaque near the camera, it fades out over the last 20 %
// of the visibility distance and is a fifth of its size at the limit. Markers are pooled by
// DriverMarkersPanel; Stop() returns one to the pool (hidden).
//
// Its size is applied to its rectangle (sizeDelta) and its name's font size, the children
// being laid out in fractions of it; its Transform's local scale records the same factor.
// Hidden, its content is transparent (HudVisibility) rather than inactive. A name too long
// for its place beside the flag is drawn smaller until it fits (never below
// MIN_NAME_FIT of the authored size), so the longest drivers' names are read whole.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class CarBehaviourScript;
class CarController;
class CanvasGroup;
class DriverHpBar;
class FlagImage;
class Text;

class DriverMarker : public Component {
public:
    // Marker opacity for a distance fraction (distance ÷ the panel's visibility distance).
    static float AlphaFor(float distancePc, float visibilityBorderPc);
    // Marker size factor for a distance fraction.
    static float ScaleFor(float distancePc, float minScale);
    // The share of the authored font size a name `textWidth` wide (at that size) is drawn at
    // in a place `roomWidth` wide.
    static float NameFit(float textWidth, float roomWidth);
    static constexpr float MIN_NAME_FIT = 0.6f;

    // `nameWidthPerPixel`: the width of the driver's name drawn one pixel high (0: not known,
    // the name keeps its authored size).
    void StartTracking(CarBehaviourScript& owner, float distancePercent, float nameWidthPerPixel = 0.0f);
    // Places the marker at `screenPosition` (pixels) sized and faded for `distancePc`
    // (transparent when `hidden`; CROWDED_ALPHA as opaque and CROWDED_SCALE of its size when
    // `crowded`, behind a nearer car's marker); false (and nothing changed) when it tracks
    // nothing or its car is gone or killed.
    bool TryUpdateVisibility(float distancePc, const Vector2& screenPosition, bool hidden = false, bool crowded = false);
    // Whether it tracks a car that is still there and not killed.
    bool StillTracking() const;
    static constexpr float CROWDED_ALPHA = 0.45f;
    static constexpr float CROWDED_SCALE = 0.7f;
    void Stop();
    void SetAlpha(float x);

    bool IsTracking() const { return _isTracking; }
    Ref<CarBehaviourScript> CarOwner() const { return _carOwner; }
    Ref<CarController> Target() const { return _target; }
    float Alpha() const { return _canvasAlpha; }
    float Scale() const { return _scale; }
    // Half the marker's size on screen (pixels) at a distance fraction.
    Vector2 ScreenHalfSizeAt(float distancePc) const;

    void Awake() override;
    static void Describe(Fields<DriverMarker>& f);

private:
    void ApplyScale(float s);

    float _minScale = 0.2f;
    float _visibilityBorderPc = 0.8f;
    Ref<FlagImage> _flag;
    Ref<Text> _nameLabel;
    Ref<CanvasGroup> _canvasGroup;
    Ref<GameObject> _contentObject;
    Ref<DriverHpBar> _driverHpBar;

    bool _isVisible = true;
    float _canvasAlpha = -1.0f;
    bool _isTracking = false;
    Ref<CarBehaviourScript> _carOwner;
    Ref<CarController> _target;
    float _scale = 1.0f;
    Vector2 _baseSize{0.0f};
    float _baseFontSize = 0.0f;
    float _nameRoom = 0.0f; // reference pixels beside the flag at full size
    float _nameFit = 1.0f;
};

} // namespace Crashmoor
