#pragma once
// Registers the data assets of saved progress and leagues (leagues, drivers).

namespace Crashmoor {
void RegisterProgressTypes();
} // namespace Crashmoor
