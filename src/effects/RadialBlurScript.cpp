/*
 * Start makes the material and joins the session, Update moves the two values by the frame time,
 * and LateUpdate sends them to the shader. LateUpdate also retries the attachment, so the pass
 * joins the chain once a renderer exists.
 */
#include "effects/RadialBlurScript.h"

#include "effects/EffectShaders.h"
#include "effects/ScreenEffectsHost.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FullScreenPass.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void RadialBlurScript::Describe(Fields<RadialBlurScript>& f) {
    CM_FIELD(f, _intensity);
    CM_FIELD(f, _maxFadeRadius);
    CM_FIELD(f, _maxSampleDistance);
    CM_FIELD(f, _blurDownSample);
}

void RadialBlurScript::Start() {
    if (GetComponent<Camera>()) _mat = std::make_shared<FullScreenPass>("camera radial blur", EffectShaders::Fragment("radial_blur"));
    if (Ref<GameManager> manager = GameManager::Current()) {
        // Read before subscribing, so a script that starts in a running session does not wait for
        // the next start call.
        _sessionStarted = manager->SessionStarted();
        _subscription = manager->Subscribe(*this);
    }
}

// With dt 0.02 a radius of 1 goes to 0.98 and then 0.96; at 0.9 it dips to 0.88 and comes back.
void RadialBlurScript::Step(float dt) {
    _fadeRadius = MoveTowards(_fadeRadius, _maxFadeRadius, dt);
    _intensity = MoveTowards(_intensity, 1.0f, dt);
    _fadeRadius = MoveTowards(_fadeRadius, 0.9f, dt);
    _intensity = MoveTowards(_intensity, 0.1f, dt);
}

void RadialBlurScript::Update() {
    if (_sessionStarted) Step(Time::DeltaTime());
}

void RadialBlurScript::LateUpdate() {
    if (!_mat) return;
    ScreenEffectsHost::Attach(GetWorld(), _mat, _attached);
    _mat->SetFloat("_Intensity", _intensity);
    // The camera's radius is the clear middle's share; the shader's is how far streaks reach in.
    _mat->SetFloat("_FadeRadius", Clamp01(1.0f - _fadeRadius) * 0.5f);
    _mat->SetFloat("_SampleDistance", _maxSampleDistance);
}

void RadialBlurScript::OnDestroy() { ScreenEffectsHost::Detach(GetWorld(), _mat, _attached); }

} // namespace Crashmoor
