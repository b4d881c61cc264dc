#pragma once
// AudioListener: the ears of the scene, on the camera. Placed sounds are heard from its
// position and facing. With several, the first one enabled counts; with none, the listener
// stands at the origin looking along +z.

#include "platform/core/Component.h"

namespace Crashmoor {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Crashmoor
