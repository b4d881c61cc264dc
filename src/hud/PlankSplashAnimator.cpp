/*
 * Runs one progress value from 0 to 1 and poses both planks from it. Play rewinds it and Update
 * advances it through Step, which samples the curves, places the planks in screen pixels and stops
 * after reaching 1. Play itself places nothing, so the planks keep their old pose until the next
 * Step.
 */
#include "hud/PlankSplashAnimator.h"

#include "hud/HudLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Crashmoor {

void PlankSplashAnimator::Describe(Fields<PlankSplashAnimator>& f) {
    CM_FIELD(f, _mainSplash);
    CM_FIELD(f, _secondarySplash);
    CM_FIELD(f, _canvasGroup);
    CM_FIELD(f, _startHeightPc);
    CM_FIELD(f, _endHeightPc);
    CM_FIELD(f, _animationTime);
    CM_FIELD(f, _planksDistancePc);
    CM_FIELD(f, _moveCurve);
    CM_FIELD(f, _alphaCurve);
    CM_FIELD(f, _scaleCurve);
    CM_FIELD(f, _rotationCurve);
    CM_FIELD(f, _mainSplashEndRotation);
    CM_FIELD(f, _secondarySplashEndRotation);
}

void PlankSplashAnimator::Awake() { _canvas = GetGameObject().GetComponentInParent<Canvas>(); }

void PlankSplashAnimator::Play() {
    _animationProgress = 0.0f;
    _isAnimating = true;
}

void PlankSplashAnimator::Update() { Step(Time::DeltaTime()); }

void PlankSplashAnimator::Step(float dt) {
    if (!_isAnimating) return;
    // MoveTowards stops at exactly 1, which the end test below relies on. A zero or negative
    // duration becomes a tiny one: a normal frame then finishes the animation in one step, and
    // Step(0) still divides without trouble.
    _animationProgress = MoveTowards(_animationProgress, 1.0f, dt / (_animationTime > 0.0f ? _animationTime : 1e-6f));
    const Vector2 screen = HudLayout::ScreenSize();
    // With the default heights, a move curve value of 0.5 on a screen 1000 pixels high gives 700.
    const float h = Lerp(_startHeightPc, _endHeightPc, _moveCurve.Evaluate(_animationProgress)) * screen.y;
    const float uiScale = _canvas ? _canvas->ScaleFactor() : 1.0f;
    const float size = _scaleCurve.Evaluate(_animationProgress);
    const float turn = Clamp01(_rotationCurve.Evaluate(_animationProgress));
    if (RectTransform* main = _mainSplash.Get()) {
        HudLayout::PlaceAtScreenPoint(*main, Vector2(screen.x * 0.5f, h));
        main->GetTransform().SetLocalScale(Vector3(size));
        main->GetTransform().SetLocalRotation(glm::slerp(QuatIdentity, _mainSplashEndRotation, turn));
    }
    if (RectTransform* second = _secondarySplash.Get()) {
        // The canvas scale turns the gap into screen pixels: a plank 50 high at scale 2 sits 120
        // pixels below the main one with the default distance of 1.2.
        const float below = second->sizeDelta.y * _planksDistancePc * uiScale;
        HudLayout::PlaceAtScreenPoint(*second, Vector2(screen.x * 0.5f, h - below));
        second->GetTransform().SetLocalScale(Vector3(size));
        second->GetTransform().SetLocalRotation(glm::slerp(QuatIdentity, _secondarySplashEndRotation, turn));
    }
    if (CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(_alphaCurve.Evaluate(_animationProgress));
    // Cleared after posing, so the pose at progress 1 is still applied.
    if (_animationProgress >= 1.0f) _isAnimating = false;
}

} // namespace Crashmoor
