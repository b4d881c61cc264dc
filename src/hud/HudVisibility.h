#pragma once
// HudVisibility: shows and hides HUD pieces that come and go during a round (the jump
// button, the extra-time label) without activating or deactivating objects, which costs
// heap work in the middle of a fight. A piece with a CanvasGroup is hidden by making it
// transparent and letting pointers through; one without is deactivated as usual.

namespace Crashmoor {

class GameObject;

class HudVisibility {
public:
    static void SetShown(GameObject* piece, bool shown);
    static bool IsShown(const GameObject* piece);
    // Whether `piece` is drawn at all: active, and no alpha group on it or above it is clear.
    static bool IsSeen(const GameObject& piece);
};

} // namespace Crashmoor
