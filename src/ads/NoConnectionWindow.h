#pragma once
// NoConnectionWindow: the notice shown when a rewarded ad is asked for while the device is
// offline. Its OK button (Button_Close) hides it; the ad coordinator waits for that and then
// runs the request's close action. Build() makes the plain panel in code (inactive is up to
// the caller).

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Crashmoor {

class World;

class NoConnectionWindow : public Component {
public:
    static constexpr const char* TITLE = "No connection";
    static constexpr const char* MESSAGE = "Check your internet connection and try again.";

    static GameObject* Build(World& world, GameObject* parent);
    void Button_Close();
    void Awake() override;

private:
    Subscription _click;
};

} // namespace Crashmoor
