/*
 * Runs an endless routine that adds a frame's time to the total when the camera has lost the
 * living player's car during play.
 */
#include "fight/CameraSightRecorder.h"

#include "camera/CameraController.h"
#include "drivers/PlayerController.h"
#include "platform/core/Time.h"
#include "session/GameManager.h"

namespace Crashmoor {

void CameraSightRecorder::Start() { StartRoutine(Watch(), "camera sight"); }

Routine CameraSightRecorder::Watch() {
    for (;;) {
        co_await WaitForEndOfFrame();
        const Ref<GameManager> manager = GameManager::Current();
        // Each continue leads back to the wait above, so a skipped frame still yields.
        if (!manager || manager->GameState() != GameState::Game) continue;
        const Ref<PlayerController> player = PlayerController::Current();
        if (!player || player->IsDead() || !player->CarController()) continue;
        const Ref<CameraController> camera = CameraController::Current();
        if (camera && camera->CarOutOfSight()) _blocked += Time::DeltaTime();
    }
}

} // namespace Crashmoor
