#pragma once
// CameraSightRecorder: how long the fight camera lost the player's car — seconds of game time,
// while the round is played and the player's car is alive, at the end of each frame (the pose
// the frame was drawn from), in which CameraController::CarOutOfSight holds: the camera stood
// outside the arena or inside the car, or the arena hid the car. It lives on the session
// object and ends with it.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Crashmoor {

class CameraSightRecorder : public Component {
public:
    double BlockedSeconds() const { return _blocked; }

    void Start() override;

private:
    Routine Watch();
    double _blocked = 0.0;
};

} // namespace Crashmoor
