#pragma once
// InputSystem: the world system that takes the frame's input snapshot. Its BeginFrame runs
// in the frame's systems phase, after the clock advanced and before any Start, physics or
// Update hook (see World.h), so every hook of a frame reads the same input.
//
// Create it once on the world that runs (world.GetOrCreateSystem<InputSystem>()); the backend
// is Input's (Input::SetBackend). Axis smoothing follows real time, so it still works while
// the game is paused.

#include "platform/core/World.h"

namespace Crashmoor {

class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world) : _world(world) {}
    void BeginFrame() override;

private:
    World& _world;
};

} // namespace Crashmoor
