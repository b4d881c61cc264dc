/*
 * Starts a routine each time the component is enabled; the routine waits, then deactivates the
 * component's own object.
 */
#include "menus/HideAfter.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void HideAfter::Describe(Fields<HideAfter>& f) { CM_FIELD(f, _seconds).Range(0.0, 600.0); }

void HideAfter::OnEnable() { StartRoutine(HideLater(), "hide after"); }

Routine HideAfter::HideLater() {
    co_await WaitForSeconds(_seconds);
    GetGameObject().SetActive(false);
}

} // namespace Crashmoor
