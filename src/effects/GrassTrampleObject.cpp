/*
 * Joins its object to the current trample feature while enabled, and does nothing when there is no
 * such feature.
 */
#include "effects/GrassTrampleObject.h"

#include "effects/GrassTrampleFeature.h"

namespace Crashmoor {

void GrassTrampleObject::OnEnable() {
    if (Ref<GrassTrampleFeature> feature = GrassTrampleFeature::Current()) feature->Track(GetGameObject());
}

void GrassTrampleObject::OnDisable() {
    if (Ref<GrassTrampleFeature> feature = GrassTrampleFeature::Current()) feature->Untrack(GetGameObject());
}

} // namespace Crashmoor
