/*
 * Steps from one fight to the next by calling the menu's and finish panel's own button handlers.
 * OpenMenu has to succeed before PressPlay has a menu to press, and FightRunning, which looks for
 * the session object, tells both PressPlay and LeaveFinishScreen how things stand.
 */
#include "fight/BetweenFights.h"

#include "common/GameConstants.h"
#include "menus/FinishPanelUI.h"
#include "menus/LeagueRewardPanel.h"
#include "menus/MenuUI.h"
#include "menus/MenuWindowsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "session/GameSessionContainer.h"
#include "session/SceneLoader.h"

namespace Crashmoor {

bool BetweenFights::OpenMenu(World& world) {
    world.MakeCurrent();
    if (MenuWindowsManager::Current()) return true;
    return SceneLoader::LoadNow(world, GameConstants::MENU_SCENE_NAME) && MenuWindowsManager::Current();
}

bool BetweenFights::FightRunning() {
    const Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    return container && container->GameSessionObject();
}

bool BetweenFights::PressPlay() {
    Ref<MenuWindowsManager> menu = MenuWindowsManager::Current();
    if (!menu) return false;
    if (MenuUI* ui = menu->MenuUI().Get()) ui->Button_Play();
    else menu->StartGame();
    // Reports whether a session exists after the press, not merely that Play was pressed.
    return FightRunning();
}

BetweenFights::Finish BetweenFights::LeaveFinishScreen(const std::function<void()>& runFrame, double frameSeconds) {
    Finish finish;
    // Bounds the wait in frames: steps of 0.25 s allow 120. frameSeconds must be above zero.
    const int maxFrames = static_cast<int>(MAX_FINISH_SECONDS / frameSeconds);
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (!FightRunning()) {
            finish.closed = true;
            break;
        }
        World* world = World::Current();
        FinishPanelUI* panel = world ? world->FindObjectOfType<FinishPanelUI>(true) : nullptr;
        if (panel) {
            LeagueRewardPanel* reward = panel->LeagueRewardPanel().Get();
            // A live, unclaimed reward goes before the skip button. Once claimed it fails this
            // test, so later frames can press skip.
            if (reward && reward->GetGameObject().IsLive() && !reward->Claimed()) {
                reward->Button_Claim();
                finish.leagueCompleted = true;
            } else if (GameObject* skip = panel->SkipButton().Get(); skip && skip->IsLive()) {
                panel->Button_SkipAdd();
            }
        }
        runFrame();
    }
    // The session object goes at the end of the frame that stopped it.
    if (finish.closed) runFrame();
    return finish;
}

} // namespace Crashmoor
