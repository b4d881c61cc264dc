#pragma once
// TutorialSteerWindow: the steering lesson of the joystick variant — turn the practice stick
// left (horizontal below -0.5) and right (above 0.5), in either order; each side's images
// light the first time, the steering-wheel picture follows the stick (90 degrees at full
// lock), and `_waitTimer` seconds of real time after both sides the window hides itself.

#include "tutorial/TutorialWindow.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class GameObject;
class Image;
class VirtualJoystick;

class TutorialSteerWindow : public TutorialWindow {
public:
    bool LeftTurnReady() const { return _leftTurnReady; }
    bool RightTurnReady() const { return _rightTurnReady; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(Fields<TutorialSteerWindow>& f);

    float _waitTimer = 1.0f; // seconds of real time
    Color _activeColor{0.0f, 0.0f, 1.0f, 1.0f};
    Color _inactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<GameObject> _steeringWheel;
    std::vector<Ref<Image>> _leftImages;
    std::vector<Ref<Image>> _rightImages;
    Ref<VirtualJoystick> _joystick;

private:
    Routine Lesson();
    void Paint(const std::vector<Ref<Image>>& images, const Color& color);

    bool _leftTurnReady = false;
    bool _rightTurnReady = false;
    bool _isStarted = false;
};

} // namespace Crashmoor
