#pragma once
// ControlsTypeChoice: the settings' choice of control layout for the fights, stored under
// "ControlsType": 0 the five on-screen buttons, 1 the stick (it holds the gas by itself),
// 2 the keyboard. Each of the three buttons stores its layout; the chosen one is
// highlighted. The fight's control switch reads the choice when a fight starts.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <array>

namespace Crashmoor {

template <class T>
class Fields;
class Button;
class Image;

class ControlsTypeChoice : public Component {
public:
    static constexpr int DEFAULT_TYPE = 0;

    void Choose(int type);
    int Chosen() const;

    void Awake() override;
    void OnEnable() override;

    static void Describe(Fields<ControlsTypeChoice>& f);

private:
    void Highlight();

    Ref<Button> _buttonsLayout;
    Ref<Button> _joystickLayout;
    Ref<Button> _autoGasLayout;
    Color _chosenColor{1.0f, 0.84f, 0.0f, 1.0f};
    Color _otherColor{0.22f, 0.26f, 0.36f, 1.0f};
    std::array<Subscription, 3> _clicks;
};

} // namespace Crashmoor
