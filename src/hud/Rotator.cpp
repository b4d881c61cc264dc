/*
 * Spins a transform by adding small turns, and bobs and scales it from the game clock. Start must
 * run before Update, since it records the base height and the random phase, and switches off the
 * effects whose time is zero, which Update would otherwise divide by.
 */
#include "hud/Rotator.h"

#include "platform/app/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"

#include <cmath>

namespace Crashmoor {

void Rotator::Describe(Fields<Rotator>& f) {
    CM_FIELD(f, rotation);
    CM_FIELD(f, jumpHeight);
    CM_FIELD(f, jumpTime);
    CM_FIELD(f, _scaleMin);
    CM_FIELD(f, _scaleMax);
    CM_FIELD(f, _scaleTime);
    CM_FIELD(f, _startRandomRotation);
    CM_FIELD(f, _jumpEnabled);
    CM_FIELD(f, _scalingEnabled);
}

// Folds v into a triangle wave between 0 and length: with length 2, 2.5 becomes 1.5. Negative
// input mirrors the positive side.
float Rotator::PingPong(float v, float length) {
    if (length <= 0.0f) return 0.0f;
    const float m = std::fmod(std::fabs(v), 2.0f * length);
    return m < length ? m : 2.0f * length - m;
}

void Rotator::Start() {
    Transform& t = GetTransform();
    savedHeight = t.LocalPosition().y;
    _startVal = Random::Value();
    if (_startRandomRotation) t.SetLocalRotation(t.LocalRotation() * AngleAxis(Random::Range(0.0f, 360.0f), Vec3::Up));
    if (jumpTime == 0.0f) _jumpEnabled = false;
    if (_scaleTime == 0.0f) _scalingEnabled = false;
}

void Rotator::Update() {
    if (gamePaused) return;
    Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * EulerToQuat(rotation * Time::DeltaTime()));
    const float time = static_cast<float>(Time::Now());
    if (_jumpEnabled) {
        Vector3 p = t.LocalPosition();
        // The wave less 1 runs from -1 to 1, so a full bob takes four times jumpTime, 2 seconds at
        // the default 0.5.
        p.y = savedHeight + (PingPong(time / jumpTime + _startVal, 2.0f) - 1.0f) * jumpHeight;
        t.SetLocalPosition(p);
    }
    if (_scalingEnabled) t.SetLocalScale(Vector3(_scaleMin + PingPong(_startVal + time / _scaleTime, 1.0f) * (_scaleMax - _scaleMin)));
}

} // namespace Crashmoor
