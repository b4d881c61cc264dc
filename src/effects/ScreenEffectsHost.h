#pragma once
// ScreenEffectsHost: hands the screen effects' passes to the frame's renderer. The renderer
// exists only in a window (headless there is none), and may be attached after the fight
// starts, so a pass is added at the first frame a renderer is there and removed when its
// feature goes. Main thread only.

#include <memory>

namespace Crashmoor {

class World;
class FullScreenPass;

class ScreenEffectsHost {
public:
    // Adds `pass` to the world's renderer once; true when it is (now or before) in the chain.
    static bool Attach(World& world, const std::shared_ptr<FullScreenPass>& pass, bool& attached);
    static void Detach(World& world, const std::shared_ptr<FullScreenPass>& pass, bool& attached);
};

} // namespace Crashmoor
