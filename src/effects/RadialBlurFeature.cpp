/*
 * Builds the radial blur pass from the settings and runs it each frame. The host and the
 * RadialBlurPass work with the same FullScreenPass, so values set on it show in the drawn effect.
 */
#include "effects/RadialBlurFeature.h"

#include "effects/EffectShaders.h"
#include "effects/ScreenEffectsHost.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void RadialBlurFeature::RadialBlurSettings::Describe(Fields<RadialBlurSettings>& f) {
    CM_FIELD(f, FadeRadius);
    CM_FIELD(f, MaxFadeRadius);
    CM_FIELD(f, MaxSampleDistance);
    CM_FIELD(f, BlurDownSample);
}

void RadialBlurFeature::Describe(Fields<RadialBlurFeature>& f) { CM_FIELD(f, _settings); }

void RadialBlurFeature::Awake() {
    _material = std::make_shared<FullScreenPass>("radial blur", EffectShaders::Fragment("radial_blur"));
    // At intensity 0 the shader returns the scene's colour unchanged, so there is no streak until
    // the value is raised.
    _material->SetFloat("_Intensity", 0.0f);
    _material->SetFloat("_FadeRadius", _settings.FadeRadius);
    _material->SetFloat("_SampleDistance", _settings.MaxSampleDistance);
    _pass = std::make_unique<RadialBlurPass>(_material, _settings.BlurDownSample, _settings.MaxFadeRadius);
}

void RadialBlurFeature::LateUpdate() {
    // Offered each frame, with _attached carrying the state between calls and on to Detach.
    ScreenEffectsHost::Attach(GetWorld(), _material, _attached);
    if (_pass) _pass->Execute();
}

void RadialBlurFeature::OnDestroy() { ScreenEffectsHost::Detach(GetWorld(), _material, _attached); }

} // namespace Crashmoor
