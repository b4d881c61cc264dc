/*
 * Shows AudioManager's sound state in a caption and keeps no copy of it. Clicks, Start, SetLabel
 * and the frame update all end in ShowState, which reads the state afresh, so it does not matter
 * who switched it.
 */
#include "uikit/SoundToggle.h"

#include "audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace Crashmoor {

void SoundToggle::Describe(Fields<SoundToggle>& f) { CM_FIELD(f, _label); }

void SoundToggle::SetLabel(Text* label) {
    _label = label;
    ShowState();
}

void SoundToggle::Start() {
    if (auto* button = GetGameObject().GetComponent<Button>())
        _click = button->OnClickEvent.Subscribe([this] { Button_Switch(); });
    ShowState();
}

void SoundToggle::Button_Switch() {
    AudioManager::SwitchSound();
    ShowState();
}

// Each frame, so that the other toggle's clicks show here too.
void SoundToggle::Update() { ShowState(); }

void SoundToggle::ShowState() {
    Text* label = _label.Get();
    if (!label) return;
    const std::string_view words = AudioManager::SoundEnabled() ? ON_TEXT : OFF_TEXT;
    // Writes the text only on a change, since this runs every frame.
    if (label->GetText() != words) label->AssignText(words);
}

} // namespace Crashmoor
