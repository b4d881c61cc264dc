#pragma once
// Registers the camera's components and assets so content can name them.

namespace Crashmoor {
void RegisterCameraTypes();
} // namespace Crashmoor
