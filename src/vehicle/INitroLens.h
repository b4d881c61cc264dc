#pragma once
// INitroLens: what widens with the player's nitro, served by the follow camera. The nitro
// booster finds the component of the fight that serves it and passes its effect each frame.

namespace Crashmoor {

class INitroLens {
public:
    virtual ~INitroLens() = default;
    // 0 .. 1: the share of the nitro field of view (0 the normal lens, 1 full nitro).
    virtual void SetCameraFov(float effect) = 0;
};

} // namespace Crashmoor
