#pragma once
// Rotator: a generic spinner and bobber for props and HUD ornaments — turns at `rotation`
// degrees per second about its own axes, bobs `jumpHeight` up and down over `jumpTime`, and
// breathes between `_scaleMin` and `_scaleMax` over `_scaleTime`, each from a random phase
// so a row of them does not move in step. Set `gamePaused` to freeze it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Crashmoor {

template <class T>
class Fields;

class Rotator : public Component {
public:
    static float PingPong(float v, float length);

    bool gamePaused = false;

    void Start() override;
    void Update() override;
    static void Describe(Fields<Rotator>& f);

private:
    Vector3 rotation{0.0f, 90.0f, 0.0f};
    float jumpHeight = 0.3f;
    float jumpTime = 0.5f; // seconds
    float _scaleMin = 1.0f;
    float _scaleMax = 1.5f;
    float _scaleTime = 1.0f; // seconds
    bool _startRandomRotation = true;
    bool _jumpEnabled = true;
    bool _scalingEnabled = false;

    float savedHeight = 0.0f;
    float _startVal = 0.0f;
};

} // namespace Crashmoor
