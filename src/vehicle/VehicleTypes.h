#pragma once
// Registers the car's components and assets (controller, parameters, settings, model) and
// the two drivers that own cars.

namespace Crashmoor {
void RegisterVehicleTypes();
} // namespace Crashmoor
