#pragma once
// Registers the garage's data-asset and component types so content can name them.

namespace Crashmoor {
void RegisterGarageTypes();
} // namespace Crashmoor
