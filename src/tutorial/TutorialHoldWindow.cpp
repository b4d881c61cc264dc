/*
 * A coroutine samples the stick in real time and moves the count _lit up or down, while Update
 * works per frame on the image sizes. The two meet in _scales: the coroutine sets an entry to 2
 * and Update brings it back to 1. Derived windows supply only the direction test and the final
 * action.
 */
#include "tutorial/TutorialHoldWindow.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>

namespace Crashmoor {

void TutorialHoldWindow::OnEnable() {
    _lit = 0;
    // The three lists get one entry per image, so they can be indexed like _images.
    _scales.assign(_images.size(), 1.0f);
    _baseSizes.assign(_images.size(), Vector2(0.0f));
    _baseKnown.assign(_images.size(), false);
    Paint();
    StartRoutine(Lesson(), "tutorial hold window");
}

Routine TutorialHoldWindow::Lesson() {
    const int n = static_cast<int>(_images.size());
    while (true) {
        // Tested before sampling, so the last image stays lit for one full step. With 4 images and
        // 0.5 seconds, the fourth lights at 1.5 and the window closes at 2.0. With no images it
        // finishes at once.
        if (_lit >= n) {
            Finish();
            GetGameObject().SetActive(false);
            co_return;
        }
        const VirtualJoystick* stick = _joystick.Get();
        if (stick && IsHeld(stick->Horizontal(), stick->Vertical())) {
            ++_lit;
            if (_lit - 1 < static_cast<int>(_scales.size())) _scales[static_cast<size_t>(_lit - 1)] = 2.0f;
        } else if (_lit > 0) {
            --_lit;
        }
        Paint();
        co_await WaitForSecondsRealtime(_stepDelay);
    }
}

void TutorialHoldWindow::Paint() {
    for (size_t i = 0; i < _images.size(); ++i)
        if (Image* image = _images[i].Get()) image->SetColor(static_cast<int>(i) < _lit ? _activeColor : _inactiveColor);
}

void TutorialHoldWindow::Update() {
    for (size_t i = 0; i < _images.size() && i < _scales.size(); ++i) {
        Image* image = _images[i].Get();
        if (!image) continue;
        float& s = _scales[i];
        // The clamps stop the scale exactly at 1; from 2 it takes about 30 frames.
        s = s > 1.0f ? std::max(1.0f, s - SHRINK_PER_FRAME) : std::min(1.0f, s + SHRINK_PER_FRAME);
        if (auto* rect = image->GetGameObject().GetComponent<RectTransform>()) {
            // A vector<bool> element cannot bind to a bool reference, so a local copy carries the
            // flag in and back.
            bool known = _baseKnown[i];
            ScaleElement(*rect, s, _baseSizes[i], known);
            _baseKnown[i] = known;
        }
    }
}

} // namespace Crashmoor
