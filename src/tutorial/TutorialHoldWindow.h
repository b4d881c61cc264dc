#pragma once
// TutorialHoldWindow: a practice-joystick lesson in which the player holds the stick in one
// direction. Every `_stepDelay` seconds of real time the stick is sampled: held, one more
// progress image lights (and pops to twice its size); not held, one goes out again (never
// below none). When all images are lit the lesson's action runs on the player's car and the
// window hides itself, so a steady hold takes images x `_stepDelay` seconds. Images shrink
// back to their size by at most 1/30 of it per frame.
// The nitro lesson (stick up) and the reverse lesson (stick down) derive from it.

#include "tutorial/TutorialWindow.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class VirtualJoystick;

class TutorialHoldWindow : public TutorialWindow {
public:
    static constexpr float SHRINK_PER_FRAME = 0.033333335f;

    int LitImages() const { return _lit; }

    void OnEnable() override;
    void Update() override;

    template <class T>
    static void DescribeHold(Fields<T>& f);

    float _stepDelay = 0.5f; // seconds of real time between samples
    Color _inactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _activeColor{0.5f, 0.5f, 1.0f, 1.0f};
    Ref<VirtualJoystick> _joystick;
    std::vector<Ref<Image>> _images;

protected:
    // Whether the stick is held the lesson's way.
    virtual bool IsHeld(float horizontal, float vertical) const = 0;
    // What the lesson does to the player's car at its end.
    virtual void Finish() = 0;

private:
    Routine Lesson();
    void Paint();

    int _lit = 0;
    std::vector<float> _scales;
    std::vector<Vector2> _baseSizes;
    std::vector<bool> _baseKnown;
};

} // namespace Crashmoor
