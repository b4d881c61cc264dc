#pragma once
// NoConnectionWindow: "No connection" — told to a player who asked for something the game
// needs the network for (a rewarded video) while the device is offline. Show opens it, its
// button closes it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Button;

class NoConnectionWindow : public Component {
public:
    void Show();
    void Button_Close();
    // The window is on screen (the ad coordinator waits for the player to close it).
    bool IsOpen() const { return _window && _window->ActiveSelf(); }

    void Awake() override;
    static void Describe(Fields<NoConnectionWindow>& f);

private:
    Ref<GameObject> _window;
    Ref<Button> _closeButton;
    Subscription _closeClick;
};

} // namespace Crashmoor
