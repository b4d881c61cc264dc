/*
 * One progress value between 0 and 1 drives the whole splash. i_Play fills in the texts and enters
 * the growing phase; Update then moves the progress up to 1 and back to 0, deriving font size and
 * opacity from it, and Hide closes the cycle. Start has to run before the first splash, because it
 * records the font size that later frames scale.
 */
#include "hud/SimpleSplash.h"

#include "hud/HudLayout.h"
#include "platform/core/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

void SimpleSplash::Describe(Fields<SimpleSplash>& f) {
    CM_FIELD(f, _mainSplash);
    CM_FIELD(f, _pointsSplash);
    CM_FIELD(f, _startScale);
    CM_FIELD(f, _endScale);
    CM_FIELD(f, _splashTime);
    CM_FIELD(f, _startHeightPc);
    CM_FIELD(f, _endHeightPc);
    CM_FIELD(f, _effectCurve);
    CM_FIELD(f, _canvasGroup);
}

void SimpleSplash::Start() {
    AnimatedSplash::Start();
    // Kept as the base size because Update overwrites the label's own size; scaling the current
    // size instead would compound frame after frame.
    if (Text* main = _mainSplash.Get()) _mainFontSize = main->FontSize();
    Hide();
}

void SimpleSplash::Hide() {
    if (Text* t = _mainSplash.Get()) t->SetEnabled(false);
    if (Text* t = _pointsSplash.Get()) t->SetEnabled(false);
    if (CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(0.0f);
}

void SimpleSplash::i_Play(const SplashInfo& splash) {
    if (Text* t = _mainSplash.Get()) {
        t->SetText(splash.MainLabel);
        t->SetEnabled(true);
    }
    if (Text* t = _pointsSplash.Get()) {
        t->SetText(splash.PointsLabel);
        t->SetEnabled(true);
    }
    _splashEffect = Effect::Growing;
    // From rest this stays 0. A splash caught shrinking at 0.8 restarts growing at 0.4.
    _splashProgression *= 0.5f;
}

void SimpleSplash::Update() {
    AnimatedSplash::Update();
    if (_splashEffect == Effect::None) return;
    const float dt = Time::DeltaTime();
    // A zero or negative duration becomes a microsecond, which keeps the divisions defined.
    const float time = _splashTime > 0.0f ? _splashTime : 1e-6f;
    if (_splashEffect == Effect::Growing) {
        _splashProgression = MoveTowards(_splashProgression, 1.0f, dt / time);
        if (_splashProgression >= 1.0f) _splashEffect = Effect::Shrinking;
        if (auto* rect = GetComponent<RectTransform>()) {
            // The current x is read back so that only the height changes: with the default
            // heights, progress 0.5 gives 0.7 of the screen height.
            const Vector2 at = HudLayout::ScreenPointOf(*rect);
            const float y = Lerp(_startHeightPc, _endHeightPc, _splashProgression) * HudLayout::ScreenSize().y;
            HudLayout::PlaceAtScreenPoint(*rect, Vector2(at.x, y));
        }
    } else {
        _splashProgression = MoveTowards(_splashProgression, 0.0f, dt / time);
        if (_splashProgression <= 0.0f) {
            _splashEffect = Effect::None;
            Hide();
            return;
        }
    }
    if (Text* main = _mainSplash.Get())
        main->SetFontSize(_mainFontSize * Lerp(_startScale, _endScale, _effectCurve.Evaluate(_splashProgression)));
    // Opacity is full from progress 0.5 upwards; 0.25 gives half.
    if (CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(Clamp01(2.0f * _splashProgression));
}

} // namespace Crashmoor
