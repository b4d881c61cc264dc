/*
 * Builds the offline notice in code and closes it again: Awake ties the panel's button to
 * Button_Close, which turns the whole window object inactive.
 */
#include "ads/NoConnectionWindow.h"

#include "platform/ads/PanelBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace Crashmoor {

GameObject* NoConnectionWindow::Build(World& world, GameObject* parent) {
    GameObject* panel = BuildFullScreenPanel(world, parent, "NoConnectionWindow", Color(0.0f, 0.0f, 0.0f, 0.8f), 900);
    AddPanelText(world, *panel, TITLE, 80.0f, 120.0f);
    AddPanelText(world, *panel, MESSAGE, 40.0f, 20.0f);
    AddPanelButton(world, *panel, "OK", Vector2(320.0f, 110.0f), -150.0f);
    // Added last, so the button is already there when Awake looks for it.
    panel->AddComponent<NoConnectionWindow>();
    return panel;
}

void NoConnectionWindow::Awake() {
    if (auto* button = GetGameObject().GetComponentInChildren<Button>(true)) {
        // The handler tests this Ref, so a click after the component is gone does nothing.
        Ref<NoConnectionWindow> self(this);
        _click = button->OnClickEvent.Subscribe([self] {
            if (self) self->Button_Close();
        });
    }
}

void NoConnectionWindow::Button_Close() { GetGameObject().SetActive(false); }

} // namespace Crashmoor
