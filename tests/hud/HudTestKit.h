#pragma once
// The fight's HUD on its own: a bare fight (a manager waiting for the first press) with the
// real "Main/GameHUD" under it, a 1280 × 720 UI, and the scoreboard's events raised by hand.

#include "hud/HitAnnounceUI.h"
#include "hud/RoundTimerUI.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/UiSystem.h"
#include "scoring/HitsTable.h"
#include "session/RoundTimer.h"
#include "session/SessionTestKit.h"

namespace Crashmoor::Testing {

class HudTest : public SessionTest {
protected:
    // The manager and the HUD; the round clock ready after two frames.
    void SetUpHud(bool startSession, double countdown = 0.0) {
        world->GetOrCreateSystem<UiSystem>().SetScreenSize(1280, 720);
        manager = SpawnManager(true, nullptr, countdown);
        ASSERT_TRUE(manager);
        auto tpl = Resources::LoadTemplate("Main/GameHUD");
        ASSERT_TRUE(tpl) << "no Main/GameHUD";
        hud = Instantiate(*world, *tpl, &manager->GetGameObject());
        ASSERT_TRUE(hud);
        Frames(3);
        if (startSession) StartSession();
        clock = hud->GetComponentInChildren<RoundTimerUI>(true);
        ASSERT_TRUE(clock && clock->IsReady());
        ASSERT_TRUE(clock->RoundTimer());
    }
    void StartSession() {
        manager->ChangeGameState(GameState::Game);
        Frames(1);
    }
    void Hit(int score, const char* splash, RuckleCollisionType type) {
        HitsTable::Instance()->PlayerHitEvent.Invoke(CarCollisionResult(score, 10, splash, type));
    }
    void EnableExtraTime() { clock->RoundTimer()->TEST_EnableExtraTime(); }
    template <class T>
    T* Find() const {
        return hud->GetComponentInChildren<T>(true);
    }

    GameManager* manager = nullptr;
    GameObject* hud = nullptr;
    RoundTimerUI* clock = nullptr;
};

} // namespace Crashmoor::Testing
