#pragma once
// The car body's materials as the damage code sees them: a container of the body material
// and one damaged copy per damage stage, built from the car's paint (garage/MaterialsContainer).
// A part without a container has no damage stages: it keeps whatever its renderer shows.

namespace Crashmoor {

class MaterialsContainer;

// Number of damage stages of a container; 0 without one.
int DamageStageCount(const MaterialsContainer* container);

} // namespace Crashmoor
