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
// window shows (TutorialCanvas). After the last one the tutorial is recorded as completed
// ("Tutorial") and destroys itself. The lessons a fight ended before completing are
// remembered for the rest of the program's run: the next fight goes on from the first lesson
// not yet done instead of starting over.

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
    Ref<TutorialCanvas> Canvas() const { return _tutorialCanvas; }
    // The lesson under way or waited for (NotStarted before the first).
    TutorialStage Stage() const { return _stage; }

    // Whether the player's car stands on the arena floor ready for the next lesson.
    static bool GroundTestHolds(float heightAboveFloor, bool dead, bool hasLiveController, float groundPc,
                                bool autoAcceleration, float speedCf);
    // The last lesson completed in this run of the program (NotStarted: none).
    static TutorialStage LessonsDone() { return s_lessonsDone; }
    static void TEST_ResetLessons() { s_lessonsDone = TutorialStage::NotStarted; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(Fields<TutorialController>& f);

    bool _isJoystickTutorial = true;
    float _maxDistanceToHitCar = 15.0f;
    float _minDistanceToHitCar = 1.0f;
    float _minHorizontalSidePaddingToHitCar = 0.2f;
    Ref<TutorialCanvas> _tutorialCanvas;

private:
    Routine MainRoutine();
    Routine Lesson(TutorialStage stage);
    bool GroundTest() const;
    std::optional<Vector3> FindTarget() const;
    static bool Done(TutorialStage stage) { return static_cast<int>(stage) <= static_cast<int>(s_lessonsDone); }

    TutorialStage _stage = TutorialStage::NotStarted;
    float _surfaceHeight = 0.0f;
    bool _autoAcceleration = false;
    std::vector<Ref<CarBehaviourScript>> _opponents;

    static inline TutorialStage s_lessonsDone = TutorialStage::NotStarted;
};

} // namespace Crashmoor
