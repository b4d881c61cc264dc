#pragma once
// The car body's materials as the damage code sees them: a container of the body material
// and one damaged copy per damage stage, built by the paint code (garage). Until the paint
// code builds them no container is ever handed to a car, and a part without a container has
// no damage stages: it keeps whatever its renderer shows.

#include <memory>

namespace Crashmoor {

class MaterialsContainer;

// Number of damage stages of a container; 0 without one.
int DamageStageCount(const MaterialsContainer* container);

} // namespace Crashmoor
