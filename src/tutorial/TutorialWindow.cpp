/*
 * Scales from a remembered base size, which the caller stores, so repeated calls do not multiply
 * up.
 */
#include "tutorial/TutorialWindow.h"

#include "platform/ui/RectTransform.h"

namespace Crashmoor {

void TutorialWindow::ScaleElement(RectTransform& element, float scale, Vector2& baseSize, bool& baseKnown) {
    if (!baseKnown) {
        baseSize = element.sizeDelta;
        baseKnown = true;
    }
    element.sizeDelta = baseSize * scale;
}

} // namespace Crashmoor
