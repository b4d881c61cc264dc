#pragma once
// ActivateScaleEffect: a pulse on its object — it jumps to `_maxScale` times its size and
// shrinks back to normal over `_effectTime` seconds (the kill counter's "x4", the player's
// rating line). Enabling the component or calling ActivateEffect starts a pulse; disabling it
// ends the pulse at normal size. Game time (a paused game holds the pulse).

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class ActivateScaleEffect : public Component {
public:
    void ActivateEffect();
    float Progress() const { return _progress; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(Fields<ActivateScaleEffect>& f);

private:
    void ApplyScale();

    float _maxScale = 2.0f;
    float _effectTime = 1.0f; // seconds
    float _progress = 0.0f;   // 1 at the peak of a pulse, 0 at rest
};

} // namespace Crashmoor
