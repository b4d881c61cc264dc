#pragma once
// SimpleSplash: a hit text that rises from mid-screen to 90 % of the screen height while it
// grows (1 s), then shrinks and fades where it stopped (1 s). A new splash may start while
// the previous one shrinks and takes over from half its progress; while one still rises,
// new ones wait in the queue.
//
// The splash object (this component's) carries a RectTransform anchored at its parent's
// bottom-left corner (see HudLayout); the main text's size follows `_effectCurve`.

#include "hud/AnimatedSplash.h"
#include "platform/core/Ref.h"
#include "platform/resources/AnimationCurve.h"

namespace Crashmoor {

template <class T>
class Fields;
class Text;
class CanvasGroup;

class SimpleSplash : public AnimatedSplash {
public:
    enum class Effect : uint8_t { None, Growing, Shrinking };

    Effect SplashEffect() const { return _splashEffect; }
    float Progression() const { return _splashProgression; }

    void Start() override;
    void Update() override;
    static void Describe(Fields<SimpleSplash>& f);

protected:
    bool CanShowSplash() const override { return _splashEffect != Effect::Growing; }
    void i_Play(const SplashInfo& splash) override;

private:
    void Hide();

    Ref<Text> _mainSplash;
    Ref<Text> _pointsSplash;
    float _startScale = 0.5f;
    float _endScale = 1.0f;
    float _splashTime = 1.0f; // seconds
    float _startHeightPc = 0.5f;
    float _endHeightPc = 0.9f;
    AnimationCurve _effectCurve;
    Ref<CanvasGroup> _canvasGroup;

    Effect _splashEffect = Effect::None;
    float _splashProgression = 0.0f;
    float _mainFontSize = 0.0f;
};

} // namespace Crashmoor
