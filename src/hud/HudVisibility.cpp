/*
 * Switches HUD pieces on and off through their CanvasGroup where they have one, and answers
 * whether they show. IsShown looks only at the piece's own group, while IsSeen also climbs through
 * its parents.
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
        // Returns without touching the active flag, so a piece that was inactive stays inactive.
        return;
    }
    piece->SetActive(shown);
}

bool HudVisibility::IsShown(const GameObject* piece) {
    if (!piece || !piece->ActiveInHierarchy()) return false;
    const auto* group = piece->GetComponent<CanvasGroup>();
    return !group || group->Alpha() > 0.0f;
}

bool HudVisibility::IsSeen(const GameObject& piece) {
    if (!piece.ActiveInHierarchy()) return false;
    for (const GameObject* o = &piece; o; o = o->Parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->Alpha() <= 0.0f) return false;
    return true;
}

} // namespace Crashmoor
