#pragma once
// TutorialCanvas: the tutorial's windows, one per lesson, and the pause around each.
//
// WaitForUserAction(stage) freezes the game (time scale 0), shows the stage's window and
// ends when the window has closed (each window hides itself, or is hidden, when its action is
// done); the game then runs again (time scale 1). In the joystick variant the fight's HUD —
// the fight's windows, the HUD and the on-screen controls — is hidden while a window shows,
// since each window carries its own practice stick; with the buttons only the HUD's live
// standings step aside, under the card. A stage with
// no window, or whose window cannot be closed with the control layout in use, passes at once
// without pausing: the player is never left frozen. The canvas gives the time scale and the
// HUD back whenever it goes (a fight ending mid-lesson, the tutorial destroyed).
// TutorialCanvas_Buttons is the variant whose windows close on presses of the on-screen
// buttons.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "tutorial/TutorialStage.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class GameObject;
class TutorialController;

class TutorialCanvas : public Component {
public:
    virtual void Prepare(TutorialController& tutorial);
    // The window of a stage (none for a stage without one); SelectWindowForStage also
    // readies the controls for it.
    virtual GameObject* WindowForStage(TutorialStage stage) const;
    GameObject* SelectWindowForStage(TutorialStage stage);
    // Whether `window` of `stage` can be closed with the control layout in use.
    virtual bool CanCloseWindow(TutorialStage stage, GameObject& window);

    // Whether the stage will be taught: it has a window that can be closed.
    bool CanTeach(TutorialStage stage);
    Routine WaitForUserAction(TutorialStage stage);
    void HighlightEnemy(const Vector3& screenPosition, float radiusPc);

    // The stage whose window shows now (NotStarted when none).
    TutorialStage ShowingStage() const { return _showingStage; }
    GameObject* ShowingWindow() const { return _showingWindow.Get(); }
    bool IsJoystickTutorial() const { return _isJoystickTutorial; }
    bool IsPausing() const { return _paused; }
    // Gives back the time scale and the HUD if this canvas took them.
    void ResumeGame();

    void OnDisable() override { ResumeGame(); }

    Event<TutorialStage> OnWindowHandlingStartEvent;
    Event<> OnWindowHandlingFinishedEvent;

    static void Describe(Fields<TutorialCanvas>& f);

    Ref<GameObject> _nitroWindow;
    Ref<GameObject> _steeringWindow;
    Ref<GameObject> _hitWindow;
    Ref<GameObject> _reverseWindow;
    bool _isJoystickTutorial = true;
    // The fight's HUD root; when not authored, found at preparation.
    Ref<GameObject> _mainCanvasObject;

protected:
    template <class T>
    static void DescribeCanvas(Fields<T>& f) {
        f.Add("_nitroWindow", &T::_nitroWindow);
        f.Add("_steeringWindow", &T::_steeringWindow);
        f.Add("_hitWindow", &T::_hitWindow);
        f.Add("_reverseWindow", &T::_reverseWindow);
        f.Add("_isJoystickTutorial", &T::_isJoystickTutorial);
        f.Add("_mainCanvasObject", &T::_mainCanvasObject);
    }
    virtual void HideAllWindows();

    Ref<TutorialController> _tutorial;

private:
    void HideHud();
    // The live standings make way for a lesson's card, which spans the top of the screen.
    void HideStandings();

    bool _paused = false;
    std::vector<Ref<GameObject>> _hiddenHud; // what HideHud hid, shown again on resuming
    TutorialStage _showingStage = TutorialStage::NotStarted;
    Ref<GameObject> _showingWindow;
};

} // namespace Crashmoor
