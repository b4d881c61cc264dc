#pragma once
// HideAfter: a banner that goes away by itself — each time its object is shown it hides it
// again after `_seconds` of game time (the suicide banner, short notices).

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class HideAfter : public Component {
public:
    void OnEnable() override;
    static void Describe(Fields<HideAfter>& f);

private:
    Routine HideLater();
    float _seconds = 2.0f;
};

} // namespace Crashmoor
