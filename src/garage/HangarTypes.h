#pragma once
// Registers the hangar's and the upgrade windows' components so content can name them.

namespace Crashmoor {
void RegisterHangarTypes();
} // namespace Crashmoor
