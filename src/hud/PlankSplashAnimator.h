#pragma once
// PlankSplashAnimator: moves the two planks of a planked splash (the hit's words on the main
// plank, the points on the one below it) up the screen for `_animationTime` seconds, with
// their size, tilt and the group's alpha following authored curves. Play restarts it.
// The planks are RectTransforms placed in screen pixels (HudLayout); their tilt and size
// are their Transforms' local rotation and scale (drawn by HudShape backgrounds).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/resources/AnimationCurve.h"

namespace Crashmoor {

template <class T>
class Fields;
class RectTransform;
class CanvasGroup;
class Canvas;

class PlankSplashAnimator : public Component {
public:
    void Play();
    bool IsAnimating() const { return _isAnimating; }
    float AnimationProgress() const { return _animationProgress; }
    // Moves the animation on by `dt` seconds and places the planks (a no-op once finished).
    void Step(float dt);

    void Awake() override;
    void Update() override;
    static void Describe(Fields<PlankSplashAnimator>& f);

private:
    Ref<RectTransform> _mainSplash;
    Ref<RectTransform> _secondarySplash;
    Ref<CanvasGroup> _canvasGroup;
    float _startHeightPc = 0.5f;
    float _endHeightPc = 0.9f;
    float _animationTime = 1.0f; // seconds
    float _planksDistancePc = 1.2f;
    AnimationCurve _moveCurve;
    AnimationCurve _alphaCurve;
    AnimationCurve _scaleCurve;
    AnimationCurve _rotationCurve;
    Quaternion _mainSplashEndRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion _secondarySplashEndRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool _isAnimating = false;
    float _animationProgress = 0.0f;
    Ref<Canvas> _canvas;
};

} // namespace Crashmoor
