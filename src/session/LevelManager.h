#pragma once
// LevelManager: builds the arena of the current league under the session object and places
// the cars. For now only the reload entry point exists; the arena code fills it in, and the
// session template does not hold a level manager yet.

#include "platform/core/Component.h"

namespace Crashmoor {

class LevelManager : public Component {
public:
    // Destroys the current level and builds it anew.
    void LoadLevel();
};

} // namespace Crashmoor
