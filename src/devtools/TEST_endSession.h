#pragma once
// TEST_endSession: developer buttons that end the round at once and preload ads. The buttons
// show only while a fight runs (a game manager exists; hidden at the session's end, shown at
// its start).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;

class TEST_endSession : public Component {
public:
    void Button_EndGame();
    void Button_PrepareAds();

    void Awake() override;
    void Start() override;
    static void Describe(Fields<TEST_endSession>& f);

    Ref<GameObject> _buttons;

private:
    void ShowButtons(bool show);
    Subscription _sessionEnded, _sessionStarted;
};

} // namespace Crashmoor
