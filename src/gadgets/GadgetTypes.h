#pragma once
// Registers the arena gadgets (kick platforms, acceleration zones) and the anti-stuck watch.

namespace Crashmoor {
void RegisterGadgetsTypes();
} // namespace Crashmoor
