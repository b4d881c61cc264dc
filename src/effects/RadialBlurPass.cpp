/*
 * Scales one global nitro value into two shader uniforms per frame. A null pass makes the object
 * inactive, and Execute then returns before it touches the pointer.
 */
#include "effects/RadialBlurPass.h"

#include "session/GlobalVariables.h"

namespace Crashmoor {

RadialBlurPass::RadialBlurPass(std::shared_ptr<FullScreenPass> pass, int blurDownSample, float maxFadeRadius)
    : _pass(std::move(pass)), _isActive(_pass != nullptr), _blurDownSample(blurDownSample > 0 ? blurDownSample : 1),
      _maxFade(maxFadeRadius) {}

// With the default 40, a 1920 × 1080 screen gives 48 × 27; the constructor raises a divisor below
// 1 to 1.
void RadialBlurPass::DownscaledSize(int width, int height, int& outWidth, int& outHeight) const {
    outWidth = width / _blurDownSample;
    outHeight = height / _blurDownSample;
}

void RadialBlurPass::Execute() {
    if (!_isActive) return;
    const float v = GlobalVariables::RadialBlurValue;
    _pass->SetFloat("_Intensity", v);
    _pass->SetFloat("_FadeRadius", _maxFade * v);
}

} // namespace Crashmoor
