/*
 * Runs the lessons as one coroutine: Start loads the saved progress and launches MainRoutine,
 * which waits for the session and the controls, settles on a canvas, then awaits Lesson stage by
 * stage. Lesson passes over stages at or below _lessonsDone and raises that mark, in memory and in
 * the save, once the canvas returns. The waits between lessons poll the car or the opponents and
 * sit behind WillTeach, so they are skipped together with their lesson.
 */
#include "tutorial/TutorialController.h"

#include "drivers/InputModule.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/resources/FieldReader.h"
#include "progress/Saves.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "tutorial/TutorialCanvas.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void TutorialController::Describe(Fields<TutorialController>& f) {
    CM_FIELD(f, _isJoystickTutorial);
    CM_FIELD(f, _maxDistanceToHitCar);
    CM_FIELD(f, _minDistanceToHitCar);
    CM_FIELD(f, _minHorizontalSidePaddingToHitCar);
    CM_FIELD(f, _tutorialCanvas);
    CM_FIELD(f, _joystickTutorialCanvas);
}

TutorialStage TutorialController::LessonsDone() {
    // ReverseAdvice is the last stage with a lesson; completion is recorded separately through
    // MarkTutorialReady.
    return static_cast<TutorialStage>(Saves::LoadTutorialLessonsDone(static_cast<int>(TutorialStage::ReverseAdvice)));
}

void TutorialController::Start() {
    // Must be read before the routine starts, because Done compares every stage with it.
    _lessonsDone = LessonsDone();
    StartRoutine(MainRoutine(), "tutorial");
}

void TutorialController::OnDestroy() {
    // The object can be destroyed while a lesson window still holds the game frozen, so the freeze
    // is lifted here too.
    if (_tutorialCanvas) _tutorialCanvas->ResumeGame();
}

bool TutorialController::GroundTestHolds(float heightAboveFloor, bool dead, bool hasLiveController, float groundPc,
                                         bool autoAcceleration, float speedCf) {
    // Both limits are strict: a height of 0.99 passes and 1.0 fails, and groundPc must be exactly
    // 1.
    if (heightAboveFloor >= 1.0f || dead || !hasLiveController || groundPc != 1.0f) return false;
    // Speed counts only with auto acceleration, where 0.2 is still too slow.
    return !autoAcceleration || speedCf > 0.2f;
}

bool TutorialController::GroundTest() const {
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) return false;
    const CarController* car = player->CarController().Get();
    const bool live = car && !car->IsDead();
    // Without a live car the zeros are mere fillers: GroundTestHolds rejects on the live flag
    // before it looks at them.
    return GroundTestHolds(player->Position().y - _surfaceHeight, player->IsDead(), live, live ? car->GetGroundPc() : 0.0f,
                           _autoAcceleration, live ? car->SpeedCf() : 0.0f);
}

std::optional<Vector3> TutorialController::FindTarget() const {
    const Camera* camera = Camera::Main();
    // No camera gives the same answer as no target, so the caller simply tries again.
    if (!camera) return std::nullopt;
    std::vector<TutorialTargetSearch::Candidate> candidates;
    for (const Ref<CarBehaviourScript>& o : _opponents) {
        const CarBehaviourScript* script = o.Get();
        if (!script) continue;
        TutorialTargetSearch::Candidate c;
        c.position = script->Position();
        c.dead = script->IsDead();
        c.screen = camera->WorldToScreenPoint(c.position);
        candidates.push_back(c);
    }
    TutorialTargetSearch::Limits limits;
    limits.minDistance = _minDistanceToHitCar;
    limits.maxDistance = _maxDistanceToHitCar;
    limits.horizontalPadding = _minHorizontalSidePaddingToHitCar;
    const Transform& t = camera->GetTransform();
    return TutorialTargetSearch::Find(t.Position(), t.Forward(), Camera::ScreenSize(), candidates, limits);
}

void TutorialController::ChooseVariant() {
    if (!_tutorialCanvas || !_joystickTutorialCanvas) return;
    Ref<GameManager> manager = GameManager::Current();
    Ref<InputModule> module = manager ? manager->GetPlayerInputModule<InputModule>() : Ref<InputModule>();
    if (!module) return;
    _isJoystickTutorial = module->GetControllerType() == InputModule::ControllerType::Joystick;
    // Picked before the swap below, after which both fields name the same canvas.
    Ref<TutorialCanvas> unused = _isJoystickTutorial ? _tutorialCanvas : _joystickTutorialCanvas;
    if (_isJoystickTutorial) _tutorialCanvas = _joystickTutorialCanvas;
    // If both fields were authored with one canvas, hiding it would hide the variant in use.
    if (unused && unused != _tutorialCanvas) unused->GetGameObject().SetActive(false);
}

bool TutorialController::WillTeach(TutorialStage stage) const {
    if (Done(stage)) return false;
    TutorialCanvas* canvas = _tutorialCanvas.Get();
    return canvas && canvas->CanTeach(stage);
}

Routine TutorialController::Lesson(TutorialStage stage) {
    // Set before the Done check, so Stage() moves on even for a lesson that is skipped.
    _stage = stage;
    if (Done(stage)) co_return;
    if (Ref<TutorialCanvas> canvas = _tutorialCanvas) co_await canvas->WaitForUserAction(stage);
    if (static_cast<int>(stage) > static_cast<int>(_lessonsDone)) {
        // The mark is a single number, so it covers skipped stages as well: a joystick fight goes
        // from 1 (nitro) to 3 (steering), and gas (2) then counts as done in a later fight with
        // buttons.
        _lessonsDone = stage;
        Saves::SaveTutorialLessonsDone(static_cast<int>(stage));
    }
}

Routine TutorialController::MainRoutine() {
    auto started = [] {
        // Looked up afresh on each poll; a missing manager just means not yet.
        Ref<GameManager> manager = GameManager::Current();
        return manager && manager->SessionStarted();
    };
    co_await WaitUntil(std::move(started));
    // The variant depends on the layout, which the input module has made once it is set.
    auto controlsSet = [] {
        Ref<GameManager> manager = GameManager::Current();
        Ref<InputModule> module = manager ? manager->GetPlayerInputModule<InputModule>() : Ref<InputModule>();
        return module && module->InputControllerSet();
    };
    co_await WaitUntil(std::move(controlsSet));
    ChooseVariant();
    // Comes after ChooseVariant, which may have replaced the canvas.
    if (_tutorialCanvas) _tutorialCanvas->Prepare(*this);

    co_await Lesson(TutorialStage::NitroAdvice);

    if (Ref<LevelManager> level = LevelManager::Current()) _surfaceHeight = level->SurfaceHeight();
    if (Ref<GameManager> manager = GameManager::Current())
        if (Ref<InputModule> module = manager->GetPlayerInputModule<InputModule>()) _autoAcceleration = module->UseAutoAcceleration();
    // One wait serves both gas and steering; with the joystick only steering can call for it.
    if ((!_isJoystickTutorial && WillTeach(TutorialStage::GasAdvice)) || WillTeach(TutorialStage::SteeringAdvice)) {
        while (!GroundTest()) co_await WaitForSecondsRealtime(1.0f);
    }
    if (!_isJoystickTutorial) co_await Lesson(TutorialStage::GasAdvice);
    co_await Lesson(TutorialStage::SteeringAdvice);

    if (WillTeach(TutorialStage::HitAdvice)) {
        // The list is gathered once, but FindTarget reads positions and deaths anew on each try.
        _opponents.clear();
        if (Ref<HitsTable> table = HitsTable::Instance())
            for (const HitsTable::Participant* p : table->Rating())
                if (p && !p->IsPlayer) _opponents.push_back(p->BehaviourScript);
        std::optional<Vector3> target = FindTarget();
        while (!target) {
            co_await WaitForSeconds(0.25f);
            target = FindTarget();
        }
        // The target is a screen point from the moment of the search, so it is handed over with no
        // further wait before the lesson.
        if (Ref<TutorialCanvas> canvas = _tutorialCanvas) canvas->HighlightEnemy(*target, 1.0f);
    }
    co_await Lesson(TutorialStage::HitAdvice);

    auto stopped = [] {
        Ref<PlayerController> player = PlayerController::Current();
        // A dead or absent player keeps the wait going.
        if (!player || player->IsDead()) return false;
        const CarController* car = player->CarController().Get();
        return car && car->SpeedCf() < 0.1f;
    };
    if (WillTeach(TutorialStage::ReverseAdvice)) co_await WaitUntil(std::move(stopped));
    co_await Lesson(TutorialStage::ReverseAdvice);

    _stage = TutorialStage::Completed;
    // Recorded before the object that runs this routine is destroyed.
    Saves::MarkTutorialReady();
    GetWorld().Destroy(&GetGameObject());
}

} // namespace Crashmoor
