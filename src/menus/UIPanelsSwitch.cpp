/*
 * Shows one of two panels and colours the tab images to match. Both tab clicks and Start go
 * through SetWindow, which sets panels and colours together from _shown so they cannot disagree.
 */
#include "menus/UIPanelsSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Crashmoor {

void UIPanelsSwitch::Describe(Fields<UIPanelsSwitch>& f) {
    CM_FIELD(f, _controlsPanel);
    CM_FIELD(f, _cameraPanel);
    CM_FIELD(f, _controlsPanelImage);
    CM_FIELD(f, _cameraPanelImage);
    CM_FIELD(f, _controlsTab);
    CM_FIELD(f, _cameraTab);
}

void UIPanelsSwitch::Awake() {
    if (Button* b = _controlsTab.Get()) _controlsClick = b->OnClickEvent.Subscribe([this] { SetWindow(0); });
    if (Button* b = _cameraTab.Get()) _cameraClick = b->OnClickEvent.Subscribe([this] { SetWindow(1); });
}

// _shown already starts at 0, but the call is still needed to put the panels and tab colours into
// that state.
void UIPanelsSwitch::Start() { SetWindow(0); }

void UIPanelsSwitch::SetWindow(int x) {
    // Any value other than 0 selects the camera panel, so SetWindow(5) acts like SetWindow(1).
    _shown = x == 0 ? 0 : 1;
    const Color white(1.0f);
    const Color grey(INACTIVE_TAB_GREY, INACTIVE_TAB_GREY, INACTIVE_TAB_GREY, 1.0f);
    if (GameObject* p = _controlsPanel.Get()) p->SetActive(_shown == 0);
    if (GameObject* p = _cameraPanel.Get()) p->SetActive(_shown != 0);
    if (Image* i = _controlsPanelImage.Get()) i->SetColor(_shown == 0 ? white : grey);
    if (Image* i = _cameraPanelImage.Get()) i->SetColor(_shown == 0 ? grey : white);
}

} // namespace Crashmoor
