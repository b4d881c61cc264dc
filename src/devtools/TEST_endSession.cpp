/*
 * Shows and hides one button group with the state of the session and passes presses on to the game
 * and ad managers. Start takes the first state from whether a GameManager exists, and the
 * container's events change it afterwards. With the tools off, the group is hidden and nothing is
 * subscribed.
 */
#include "devtools/TEST_endSession.h"

#include "ads/AdsManager.h"
#include "devtools/DevTools.h"
#include "platform/resources/ComponentRegistry.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"

namespace Crashmoor {

void TEST_endSession::Describe(Fields<TEST_endSession>& f) { CM_FIELD(f, _buttons); }

void TEST_endSession::Awake() {
    if (!DevTools::AllowOrSwitchOff(*this, false)) ShowButtons(false);
}

void TEST_endSession::Start() {
    if (!DevTools::Enabled()) {
        ShowButtons(false);
        return;
    }
    ShowButtons(static_cast<bool>(GameManager::Current()));
    if (auto container = GameSessionContainer::Instance()) {
        _sessionEnded = container->OnSessionEndedEvent.Subscribe([this] { ShowButtons(false); });
        _sessionStarted = container->OnSessionStartEvent.Subscribe([this] { ShowButtons(true); });
    }
}

void TEST_endSession::ShowButtons(bool show) {
    if (_buttons) _buttons->SetActive(show);
}

void TEST_endSession::Button_EndGame() {
    if (!DevTools::Enabled()) return;
    if (auto manager = GameManager::Current()) manager->LevelCompleteCall();
    // Hides the group at once without waiting for the session-ended event, even when there was no
    // manager to call.
    ShowButtons(false);
}

void TEST_endSession::Button_PrepareAds() {
    if (!DevTools::Enabled()) return;
    if (auto ads = AdsManager::Current()) {
        ads->PrepareInterstitial();
        ads->PrepareReward();
    }
}

} // namespace Crashmoor
