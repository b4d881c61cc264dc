#pragma once
// Registers the nitro and jump boosters so that content can name them.

namespace Crashmoor {
void RegisterBoosterTypes();
} // namespace Crashmoor
