#pragma once
// The menu window the hangar is built on: activating shows the window's own object,
// deactivating hides it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Crashmoor {

class HangarWindowBase : public Component {
public:
    virtual void Activate() { GetGameObject().SetActive(true); }
    virtual void Deactivate() { GetGameObject().SetActive(false); }
};

} // namespace Crashmoor
