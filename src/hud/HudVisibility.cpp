/*
 * Shows or hides a HUD piece through its CanvasGroup if it has one, otherwise through its active
 * flag.
 */
#include "hud/HudVisibility.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Crashmoor {

void HudVisibility::SetShown(GameObject* piece, bool shown) {
    if (!piece) return;
    if (auto* group = piece->GetComponent<CanvasGroup>()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
        // Returning here leaves the active flag alone, so showing a grouped piece does not
        // activate it.
        return;
    }
    piece->SetActive(shown);
}

bool HudVisibility::IsShown(const GameObject* piece) {
    if (!piece || !piece->ActiveInHierarchy()) return false;
    const auto* group = piece->GetComponent<CanvasGroup>();
    return !group || group->Alpha() > 0.0f;
}

} // namespace Crashmoor
