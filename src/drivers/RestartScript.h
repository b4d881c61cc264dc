#pragma once
// RestartScript: a scene control that puts the player's car back on the arena at a free
// respawn point (nothing happens when the arena offers none or there is no player car).

#include "platform/core/Component.h"

namespace Crashmoor {

class RestartScript : public Component {
public:
    void Restart();
};

} // namespace Crashmoor
