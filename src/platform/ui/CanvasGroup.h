#pragma once
// CanvasGroup: an alpha group — fades a whole panel and everything under it, and can take
// it out of the pointer's way.
//
// `_alpha` (0 .. 1) multiplies the alpha of every graphic below it (groups nest by
// multiplying). With `_interactable` false the buttons below ignore pointers; with
// `_blocksRaycasts` false pointers pass through its graphics to whatever lies below.

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool b) { _blocksRaycasts = b; }

    static void Describe(Fields<CanvasGroup>& f);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Crashmoor
