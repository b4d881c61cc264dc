#pragma once
// PreferenceStoreSystem: makes each frame's preference writes durable at the end of that frame.
//
// A world runs it with world.GetOrCreateSystem<PreferenceStoreSystem>(). Its EndFrame is the
// last step of the frame (after deferred destruction, see World.h): when anything wrote to
// PlayerPrefs since the last commit, it commits, in one transaction; a frame that wrote
// nothing costs one test. When the world is torn down it commits once more, so the writes of
// the last hooks (OnDestroy at quit) are kept too. The store itself is PlayerPrefs' and stays
// open; the system owns nothing.

#include "platform/core/World.h"

namespace Crashmoor {

class PreferenceStoreSystem final : public WorldSystem {
public:
    explicit PreferenceStoreSystem(World& world);
    ~PreferenceStoreSystem() override;

    void EndFrame() override;
};

} // namespace Crashmoor
