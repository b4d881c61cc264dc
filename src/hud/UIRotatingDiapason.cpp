/*
 * Each frame blends the element's local rotation between two end rotations built in Start, by a
 * ping-pong of the clock passed through the curve.
 */
#include "hud/UIRotatingDiapason.h"

#include "hud/Rotator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void UIRotatingDiapason::Describe(Fields<UIRotatingDiapason>& f) {
    CM_FIELD(f, _angleLeft);
    CM_FIELD(f, _angleRight);
    CM_FIELD(f, _time);
    CM_FIELD(f, _animationCurve);
}

void UIRotatingDiapason::Start() {
    // The opposite axes make two positive angles swing to opposite sides of the unrotated pose.
    _rotationA = AngleAxis(_angleLeft, -Vec3::Forward);
    _rotationB = AngleAxis(_angleRight, Vec3::Forward);
}

void UIRotatingDiapason::Update() {
    const float t = _time > 0.0f ? Rotator::PingPong(static_cast<float>(Time::Now()), 1.0f) / _time : 0.0f;
    GetTransform().SetLocalRotation(glm::slerp(_rotationA, _rotationB, Clamp01(_animationCurve.Evaluate(t))));
}

} // namespace Crashmoor
