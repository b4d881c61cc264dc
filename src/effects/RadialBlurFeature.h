#pragma once
// RadialBlurFeature: the radial blur under nitro. It makes its pass once (the "radial_blur"
// program with intensity 0, `FadeRadius` and `MaxSampleDistance`), puts it into the frame's
// full-screen chain, and each frame lets it read the nitro's push (RadialBlurPass). A
// component of the fight's HUD; the pass leaves the chain with it.

#include "effects/RadialBlurPass.h"
#include "platform/core/Component.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;

class RadialBlurFeature : public Component {
public:
    struct RadialBlurSettings {
        float FadeRadius = 0.0f;
        float MaxFadeRadius = 0.38f;
        float MaxSampleDistance = 0.25f;
        int BlurDownSample = RadialBlurPass::DEFAULT_DOWN_SAMPLE;
        static void Describe(Fields<RadialBlurSettings>& f);
    };

    const RadialBlurPass* Pass() const { return _pass.get(); }
    const std::shared_ptr<FullScreenPass>& Material() const { return _material; }
    bool InChain() const { return _attached; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Describe(Fields<RadialBlurFeature>& f);

private:
    RadialBlurSettings _settings;
    std::shared_ptr<FullScreenPass> _material;
    std::unique_ptr<RadialBlurPass> _pass;
    bool _attached = false;
};

} // namespace Crashmoor
