#pragma once
// TutorialController: the lessons of the first fights, on the root of the "Main/Tutorial"
// template, which the game manager makes once per fight (under the session object) while the
// tutorial is not completed.
//
// Once the session runs and the player's controls are set, it teaches in order: nitro; then,
// once the car stands on all wheels on the arena floor (and, with a self-accelerating layout,
// moves faster than 0.2 of its top speed), steering — the buttons variant teaches the gas
// first; then, once an opponent is in view (TutorialTargetSearch), ramming it; then, once
// the car is alive and almost stopped, reversing. Each lesson freezes the game while its
// window shows (TutorialCanvas); a lesson that will not be taught (no window, or one the layout
// in use cannot close) is not waited for either. After the last one the tutorial is recorded as completed
// ("Tutorial") and destroys itself. The last lesson learnt is saved as soon as it is learnt
// ("TutorialStage"), so a tutorial cut short — the fight ended, the game was closed — goes
// on in the next fight, also after a new launch, from the first lesson not yet done instead
// of starting over; a saved value that names no lesson starts it from the beginning.
//
// The variant follows the layout the fight drives with: when the template carries a canvas
// for the stick (`_joystickTutorialCanvas`) beside the buttons one (`_tutorialCanvas`), a
// fight with the stick plays the joystick variant (windows with practice sticks, no gas
// lesson) and a fight with the buttons the buttons variant; the other canvas is hidden. With
// one canvas only, the authored `_isJoystickTutorial` stands.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialTargetSearch.h"

#include <optional>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class TutorialCanvas;
class CarBehaviourScript;

class TutorialController : public Component {
public:
    bool IsJoystickTutorial() const { return _isJoystickTutorial; }
    // The canvas of the variant in use (the authored `_tutorialCanvas` until the variant is
    // chosen, once the fight's controls are set).
    Ref<TutorialCanvas> Canvas() const { return _tutorialCanvas; }
    // The lesson under way or waited for (NotStarted before the first).
    TutorialStage Stage() const { return _stage; }

    // Whether the player's car stands on the arena floor ready for the next lesson.
    static bool GroundTestHolds(float heightAboveFloor, bool dead, bool hasLiveController, float groundPc,
                                bool autoAcceleration, float speedCf);
    // The last lesson learnt in the player's unfinished tutorial, as saved (NotStarted: none).
    static TutorialStage LessonsDone();

    void Start() override;
    void OnDestroy() override;

    static void Describe(Fields<TutorialController>& f);

    bool _isJoystickTutorial = true;
    float _maxDistanceToHitCar = 15.0f;
    float _minDistanceToHitCar = 1.0f;
    float _minHorizontalSidePaddingToHitCar = 0.2f;
    Ref<TutorialCanvas> _tutorialCanvas;
    Ref<TutorialCanvas> _joystickTutorialCanvas;

private:
    void ChooseVariant();
    Routine MainRoutine();
    Routine Lesson(TutorialStage stage);
    bool GroundTest() const;
    std::optional<Vector3> FindTarget() const;
    bool Done(TutorialStage stage) const { return static_cast<int>(stage) <= static_cast<int>(_lessonsDone); }
    // The stage is still to learn and will be taught (its window exists and can be closed).
    bool WillTeach(TutorialStage stage) const;

    TutorialStage _stage = TutorialStage::NotStarted;
    float _surfaceHeight = 0.0f;
    bool _autoAcceleration = false;
    std::vector<Ref<CarBehaviourScript>> _opponents;
    TutorialStage _lessonsDone = TutorialStage::NotStarted; // read from the save when it first runs
};

} // namespace Crashmoor
