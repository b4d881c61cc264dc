#pragma once
// PlankedSplash: the hit text on two planks (PlankSplashAnimator). One splash plays for
// `_clipTime` seconds; splashes arriving meanwhile wait in the queue and play one after the
// other, each when the previous one's time has run out.

#include "hud/AnimatedSplash.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Text;
class PlankSplashAnimator;

class PlankedSplash : public AnimatedSplash {
public:
    bool IsPlaying() const { return _isPlaying; }
    const std::string& ShownLabel() const;

    void Start() override;
    void Update() override;
    void OnSessionEnd() override;
    static void Describe(Fields<PlankedSplash>& f);

protected:
    bool CanShowSplash() const override { return !_isPlaying; }
    void i_Play(const SplashInfo& splash) override;

private:
    float _clipTime = 1.0f; // seconds
    Ref<PlankSplashAnimator> _animator;
    Ref<GameObject> _contentObject;
    Ref<Text> _mainSplash;
    Ref<Text> _pointsSplash;

    bool _isPlaying = false;
    bool _isVisible = false;
    float _splashTimer = 0.0f;
    std::string _shown;
};

} // namespace Crashmoor
