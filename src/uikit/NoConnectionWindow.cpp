/*
 * Opens and closes the window through its object's active state, which IsOpen reads back. Awake
 * ties the close button to Button_Close, and an unset window or button is simply skipped.
 */
#include "uikit/NoConnectionWindow.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"

namespace Crashmoor {

void NoConnectionWindow::Describe(Fields<NoConnectionWindow>& f) {
    CM_FIELD(f, _window);
    CM_FIELD(f, _closeButton);
}

void NoConnectionWindow::Awake() {
    if (Button* b = _closeButton.Get()) _closeClick = b->OnClickEvent.Subscribe([this] { Button_Close(); });
}

void NoConnectionWindow::Show() {
    if (GameObject* w = _window.Get()) w->SetActive(true);
}

void NoConnectionWindow::Button_Close() {
    if (GameObject* w = _window.Get()) w->SetActive(false);
}

} // namespace Crashmoor
