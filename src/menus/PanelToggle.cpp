/*
 * Turns button clicks into panel and window changes. PanelToggle switches its own panel object
 * directly, whereas MenuBackButton goes through the current MenuWindowsManager, which keeps the
 * manager's record of the open window correct.
 */
#include "menus/PanelToggle.h"

#include "menus/MenuWindowsManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"

namespace Crashmoor {

void PanelToggle::Describe(Fields<PanelToggle>& f) {
    CM_FIELD(f, _panel);
    CM_FIELD(f, _openButton);
    CM_FIELD(f, _closeButton);
}

void PanelToggle::Awake() {
    if (Button* b = _openButton.Get()) _openClick = b->OnClickEvent.Subscribe([this] { Open(); });
    if (Button* b = _closeButton.Get()) _closeClick = b->OnClickEvent.Subscribe([this] { Close(); });
}

void PanelToggle::Open() {
    if (GameObject* p = _panel.Get()) p->SetActive(true);
}

void PanelToggle::Close() {
    if (GameObject* p = _panel.Get()) p->SetActive(false);
}

void MenuBackButton::Describe(Fields<MenuBackButton>& f) { CM_FIELD(f, _button); }

void MenuBackButton::Awake() {
    if (Button* b = _button.Get()) _click = b->OnClickEvent.Subscribe([this] { Button_Back(); });
}

void MenuBackButton::Button_Back() {
    // Without a current manager the press is ignored, and with the main window already open the
    // check makes it do nothing.
    if (Ref<MenuWindowsManager> menu = MenuWindowsManager::Current()) menu->ChangeWindow(MenuWindow::Main, true);
}

} // namespace Crashmoor
