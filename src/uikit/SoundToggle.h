#pragma once
// SoundToggle: the sound's on/off button, in the settings and on the pause panel. A click
// flips the game's sound (AudioManager::SwitchSound, which also tells the cars' engines); the
// caption says what is on now, "SOUND: ON" or "SOUND: OFF". The switch lasts for the process,
// so both toggles always agree.
// Lives on the button's object; `_label` is its caption.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Text;

class SoundToggle : public Component {
public:
    static constexpr const char* ON_TEXT = "SOUND: ON";
    static constexpr const char* OFF_TEXT = "SOUND: OFF";

    void SetLabel(Text* label);
    void Button_Switch();

    void Start() override;
    void Update() override;
    static void Describe(Fields<SoundToggle>& f);

private:
    void ShowState();

    Ref<Text> _label;
    Subscription _click;
};

} // namespace Crashmoor
