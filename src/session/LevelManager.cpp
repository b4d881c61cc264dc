#include "session/LevelManager.h"

namespace Crashmoor {

// No arena is built yet, so there is none to rebuild.
void LevelManager::LoadLevel() {}

} // namespace Crashmoor
