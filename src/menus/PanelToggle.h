#pragma once
// PanelToggle: a button that opens a panel and another that closes it (the main menu's
// settings). Either button may be absent.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Button;

class PanelToggle : public Component {
public:
    void Open();
    void Close();

    void Awake() override;
    static void Describe(Fields<PanelToggle>& f);

private:
    Ref<GameObject> _panel;
    Ref<Button> _openButton;
    Ref<Button> _closeButton;
    Subscription _openClick, _closeClick;
};

// MenuBackButton: a button of a menu window that returns to the main menu.
class MenuBackButton : public Component {
public:
    void Button_Back();

    void Awake() override;
    static void Describe(Fields<MenuBackButton>& f);

private:
    Ref<Button> _button;
    Subscription _click;
};

} // namespace Crashmoor
