/*
 * Exposes the group's three settings as fields, so content data can set them.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    CM_FIELD(f, _alpha);
    CM_FIELD(f, _interactable);
    CM_FIELD(f, _blocksRaycasts);
}

} // namespace Crashmoor
