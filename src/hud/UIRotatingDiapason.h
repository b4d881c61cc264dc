#pragma once
// UIRotatingDiapason: swings a HUD element between `_angleLeft` degrees one way and
// `_angleRight` the other, easing by `_animationCurve` (a "tap here" hand, a wobbling badge).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/resources/AnimationCurve.h"

namespace Crashmoor {

template <class T>
class Fields;

class UIRotatingDiapason : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(Fields<UIRotatingDiapason>& f);

private:
    float _angleLeft = 15.0f;  // degrees
    float _angleRight = 15.0f; // degrees
    float _time = 1.0f;
    AnimationCurve _animationCurve{{Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)}};
    Quaternion _rotationA{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion _rotationB{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Crashmoor
