#pragma once
// TutorialAutopilot: answers the tutorial's lessons in headless fights the way a player
// would, so that a fight driven by the autopilot is never left frozen on a lesson. A moment
// (ANSWER_DELAY of real time) after a window shows it presses the highlighted button(s) with
// a finger of its own (the buttons variant), holds the window's practice stick the asked way
// (the joystick variant), or presses the hit window's button. The autopilot adds it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tutorial/TutorialStage.h"

namespace Crashmoor {

class TutorialCanvas;
class TutorialController;

class TutorialAutopilot : public Component {
public:
    static constexpr float ANSWER_DELAY = 0.3f; // seconds of real time
    static constexpr int FINGER = 90;           // pointer id of its finger

    void Update() override;

private:
    void Answer(TutorialCanvas& canvas, TutorialStage stage, float elapsed);
    void Tap(TutorialCanvas& canvas, int button);
    void LiftFinger();

    Ref<TutorialController> _tutorial;
    TutorialStage _stage = TutorialStage::NotStarted;
    float _elapsed = 0.0f;
    Ref<Component> _pressedZone;
    float _searchTimer = 0.0f;
};

} // namespace Crashmoor
