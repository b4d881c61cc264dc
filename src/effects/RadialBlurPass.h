#pragma once
// RadialBlurPass: the radial blur step of the frame's full-screen chain. Each frame it reads
// how hard the nitro pushes (GlobalVariables::RadialBlurValue, 0 none .. 1 full) and hands the
// shader its intensity (that value) and fade radius (`_maxFade` × the value). At 0 it still
// draws, with no visible change: the chain always copies the scene to the window once, and
// this pass is that copy, so no nitro costs nothing extra.
//
// The platform's chain samples the scene at full size; `_blurDownSample` (at least 1) is kept
// for a renderer that reads a reduced copy.

#include "platform/render/FullScreenPass.h"

#include <memory>

namespace Crashmoor {

class RadialBlurPass {
public:
    static constexpr int DEFAULT_DOWN_SAMPLE = 40;

    RadialBlurPass(std::shared_ptr<FullScreenPass> pass, int blurDownSample, float maxFadeRadius);

    bool IsActive() const { return _isActive; }
    int BlurDownSample() const { return _blurDownSample; }
    float MaxFade() const { return _maxFade; }
    const std::shared_ptr<FullScreenPass>& Pass() const { return _pass; }
    // The reduced copy's size for a screen of width × height (integer division).
    void DownscaledSize(int width, int height, int& outWidth, int& outHeight) const;

    // Sends this frame's values to the shader.
    void Execute();

private:
    std::shared_ptr<FullScreenPass> _pass;
    bool _isActive = false;
    int _blurDownSample = DEFAULT_DOWN_SAMPLE;
    float _maxFade = 0.0f;
};

} // namespace Crashmoor
