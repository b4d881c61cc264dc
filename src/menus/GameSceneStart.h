#pragma once
// GameSceneStart: the game scene ("Main") — a fight with no menu around it. When it first
// runs it starts a fight; when that fight's session ends (the finish panel closes it) the
// game moves to the menu scene.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Crashmoor {

class GameSceneStart : public Component {
public:
    void Awake() override;

private:
    Subscription _sessionEnded;
};

} // namespace Crashmoor
