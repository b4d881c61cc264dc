/*
 * Runs one lesson at a time as a coroutine: pause, hide what is in the way, show the window, wait
 * for it to close, then restore everything. Prepare must come first, since it hides the windows
 * and chooses the variant. WaitForUserAction asks the virtual WindowForStage and CanCloseWindow
 * whether a lesson is possible, so a derived canvas can add windows or conditions. ResumeGame
 * undoes the pause from the recorded state, both at the normal end and when the canvas is
 * disabled.
 */
#include "tutorial/TutorialCanvas.h"

#include "drivers/InputModule.h"
#include "hud/GameHudLoader.h"
#include "menus/RatingWindow.h"
#include "menus/WindowsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "session/GameManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialHitWindow.h"
#include "tutorial/TutorialWindow.h"

namespace Crashmoor {

void TutorialCanvas::Describe(Fields<TutorialCanvas>& f) { DescribeCanvas(f); }

void TutorialCanvas::HideAllWindows() {
    // Every window, also one authored as shown: a window runs its lesson each time it is
    // shown, so it must start hidden to run it when its stage comes.
    for (const Ref<GameObject>& w : {_nitroWindow, _steeringWindow, _hitWindow, _reverseWindow})
        if (w) w->SetActive(false);
}

void TutorialCanvas::Prepare(TutorialController& tutorial) {
    _tutorial = &tutorial;
    // The controller's answer replaces whatever value was authored for this field.
    _isJoystickTutorial = tutorial.IsJoystickTutorial();
    if (!_mainCanvasObject)
        if (auto* windows = GetWorld().FindObjectOfType<WindowsManager>()) _mainCanvasObject = &windows->GetGameObject();
    HideAllWindows();
}

GameObject* TutorialCanvas::WindowForStage(TutorialStage stage) const {
    switch (stage) {
    case TutorialStage::NitroAdvice: return _nitroWindow.Get();
    case TutorialStage::SteeringAdvice: return _steeringWindow.Get();
    case TutorialStage::HitAdvice: return _hitWindow.Get();
    case TutorialStage::ReverseAdvice: return _reverseWindow.Get();
    // The gas stage has no window here and passes without a pause unless a derived canvas supplies
    // one.
    default: return nullptr;
    }
}

GameObject* TutorialCanvas::SelectWindowForStage(TutorialStage stage) {
    // The reverse lesson starts from reset input values, so what the player was holding before the
    // pause is not carried into it.
    if (stage == TutorialStage::ReverseAdvice)
        if (Ref<GameManager> manager = GameManager::Current())
            if (Ref<InputModule> module = manager->GetPlayerInputModule<InputModule>()) module->ResetInputValues();
    return WindowForStage(stage);
}

bool TutorialCanvas::CanTeach(TutorialStage stage) {
    // Uses WindowForStage rather than SelectWindowForStage, so merely asking does not reset the
    // player's input.
    GameObject* window = WindowForStage(stage);
    return window && CanCloseWindow(stage, *window);
}

bool TutorialCanvas::CanCloseWindow(TutorialStage, GameObject& window) {
    return window.GetComponent<TutorialWindow>() != nullptr;
}

Routine TutorialCanvas::WaitForUserAction(TutorialStage stage) {
    GameObject* window = SelectWindowForStage(stage);
    if (!window || !CanCloseWindow(stage, *window)) co_return;
    // The wait spans many frames, so the window is held by reference. A window destroyed in the
    // meantime counts as closed and the game resumes.
    Ref<GameObject> shown = window;
    Time::SetTimeScale(0.0f);
    _paused = true;
    if (_isJoystickTutorial) HideHud();
    else HideStandings();
    window->SetActive(true);
    _showingStage = stage;
    _showingWindow = window;
    // Raised after the stage and window are recorded, so subscribers that read ShowingStage or
    // ShowingWindow see this lesson.
    OnWindowHandlingStartEvent.Invoke(stage);
    auto closed = [shown] { return !shown || !shown->ActiveSelf(); };
    co_await WaitUntil(std::move(closed));
    if (shown) shown->SetActive(false);
    _showingStage = TutorialStage::NotStarted;
    _showingWindow.Reset();
    // The game is given back before the finish event, so its subscribers find the time scale and
    // the HUD restored.
    ResumeGame();
    OnWindowHandlingFinishedEvent.Invoke();
}

void TutorialCanvas::HideHud() {
    GameObject* hud[3] = {_mainCanvasObject.Get(), nullptr, nullptr};
    if (auto* loader = GetWorld().FindObjectOfType<GameHudLoader>()) hud[1] = loader->Hud().Get();
    if (Ref<GameManager> manager = GameManager::Current())
        if (Ref<InputModule> module = manager->GetPlayerInputModule<InputModule>())
            if (IInputController* layout = module->InputController()) hud[2] = &layout->GetTransform().GetGameObject();
    for (GameObject* o : hud) {
        // Objects that are already hidden are not recorded; otherwise ResumeGame would show
        // something that was hidden for another reason.
        if (!o || !o->ActiveSelf()) continue;
        o->SetActive(false);
        _hiddenHud.emplace_back(o);
    }
}

void TutorialCanvas::HideStandings() {
    auto* loader = GetWorld().FindObjectOfType<GameHudLoader>();
    GameObject* hud = loader ? loader->Hud().Get() : nullptr;
    RatingWindow* standings = hud ? hud->GetComponentInChildren<RatingWindow>() : nullptr;
    if (!standings || !standings->GetGameObject().ActiveSelf()) return;
    standings->GetGameObject().SetActive(false);
    _hiddenHud.emplace_back(&standings->GetGameObject());
}

// May be called repeatedly: the pause flag and the list are cleared on the way, so a second call
// changes nothing. Without the flag, disabling a canvas that had not paused would overwrite a time
// scale set elsewhere.
void TutorialCanvas::ResumeGame() {
    if (_paused) {
        Time::SetTimeScale(1.0f);
        _paused = false;
    }
    for (const Ref<GameObject>& o : _hiddenHud)
        if (o) o->SetActive(true);
    _hiddenHud.clear();
}

// Passes the enemy's place on to the hit window whether or not it is showing, and does nothing
// when the window or its component is absent.
void TutorialCanvas::HighlightEnemy(const Vector3& screenPosition, float radiusPc) {
    if (!_hitWindow) return;
    if (auto* hit = _hitWindow->GetComponent<TutorialHitWindow>()) hit->SetMask(screenPosition, radiusPc);
}

} // namespace Crashmoor
