/*
 * Shows engine smoke below a health threshold: Start finds the HPModule on this object or a parent
 * and subscribes, and each health change then starts, recolours or stops the smoke. Without an
 * HPModule the component disables itself.
 */
#include "damage/MotorDamageEffect.h"

#include "damage/HPModule.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>

namespace Crashmoor {

void MotorDamageEffect::Describe(Fields<MotorDamageEffect>& f) {
    CM_FIELD(f, _redZone);
    CM_FIELD(f, _particleSystem);
}

void MotorDamageEffect::Start() {
    HPModule* hp = GetGameObject().GetComponentInParent<HPModule>();
    if (!hp) {
        SetEnabled(false);
        return;
    }
    _hpChanged = hp->OnHpChangedEvent.Subscribe([this](float x) { OnHpChanged(x); });
}

Color MotorDamageEffect::SmokeColor(float x, float redZone) {
    // With redZone 0.4, x = 0.2 gives t = 0.5, a mid grey. The clamp turns the negative fraction
    // of an overshooting hit into plain black.
    const float t = redZone > 0.0f ? std::clamp(x / redZone, 0.0f, 1.0f) : 0.0f;
    const Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    return black + (white - black) * t;
}

void MotorDamageEffect::OnHpChanged(float x) {
    ParticleSystem* smoke = _particleSystem.Get();
    // A fraction exactly at the threshold does not smoke. Play runs on entry only, while the
    // colour follows each change.
    if (x < _redZone) {
        if (!_isSmoking) {
            _isSmoking = true;
            if (smoke) smoke->Play();
        }
        if (smoke) smoke->SetStartColor(SmokeColor(x, _redZone));
    } else if (_isSmoking) {
        _isSmoking = false;
        if (smoke) smoke->Stop();
    }
}

} // namespace Crashmoor
