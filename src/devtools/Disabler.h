#pragma once
// Disabler: switches its own object off `_time` seconds (game time) after each time it is
// enabled — for notices that should go away by themselves.

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class Disabler : public Component {
public:
    void OnEnable() override;
    void Update() override;
    static void Describe(Fields<Disabler>& f);

    float _time = 1.0f;
    float _timeLeft = 0.0f;
};

} // namespace Crashmoor
