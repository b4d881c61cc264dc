/*
 * Turns a click on a layout button into a saved choice and recolours the buttons to match. The
 * choice is not kept here: Highlight reads it back from the save, so the colours are right again
 * whenever the panel is enabled.
 */
#include "menus/ControlsTypeChoice.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/Saves.h"

namespace Crashmoor {

void ControlsTypeChoice::Describe(Fields<ControlsTypeChoice>& f) {
    CM_FIELD(f, _buttonsLayout);
    CM_FIELD(f, _joystickLayout);
    CM_FIELD(f, _autoGasLayout);
    CM_FIELD(f, _chosenColor);
    CM_FIELD(f, _otherColor);
}

void ControlsTypeChoice::Awake() {
    // The position in this array is the number that gets saved, so Highlight must list the buttons
    // in the same order. A missing button is skipped without shifting the others.
    const std::array<Button*, 3> buttons = {_buttonsLayout.Get(), _joystickLayout.Get(), _autoGasLayout.Get()};
    for (int i = 0; i < 3; ++i)
        if (Button* b = buttons[static_cast<size_t>(i)]) _clicks[static_cast<size_t>(i)] = b->OnClickEvent.Subscribe([this, i] { Choose(i); });
}

void ControlsTypeChoice::OnEnable() { Highlight(); }

int ControlsTypeChoice::Chosen() const { return Saves::LoadControlsType(DEFAULT_TYPE); }

void ControlsTypeChoice::Choose(int type) {
    // Other numbers leave both save and highlight unchanged.
    if (type < 0 || type >= Saves::CONTROLS_TYPE_COUNT) return;
    Saves::SaveControlsType(type);
    Highlight();
}

void ControlsTypeChoice::Highlight() {
    const int chosen = Chosen();
    const std::array<Button*, 3> buttons = {_buttonsLayout.Get(), _joystickLayout.Get(), _autoGasLayout.Get()};
    for (int i = 0; i < 3; ++i)
        if (Button* b = buttons[static_cast<size_t>(i)])
            if (Image* image = b->GetGameObject().GetComponent<Image>()) image->SetColor(i == chosen ? _chosenColor : _otherColor);
}

} // namespace Crashmoor
