#pragma once
// AdNetworkSystem: delivers the simulated ad networks' events at the start of each frame,
// with the world's real time (so a paused game does not hold ads back). Created by whatever
// uses ads in a world (the game's ad coordinator).

#include "platform/core/World.h"

namespace Crashmoor {

class AdNetworkSystem final : public WorldSystem {
public:
    explicit AdNetworkSystem(World& world) : _world(world) {}
    void BeginFrame() override;

private:
    World& _world;
};

} // namespace Crashmoor
