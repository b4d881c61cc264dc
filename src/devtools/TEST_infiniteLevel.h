#pragma once
// TEST_infiniteLevel: a developer switch that makes the round endless (the round timer is
// switched off 1 s after it first runs) and, unless `_damageMultiplier` is 1, makes the
// player's hits deal that many times their damage again (AdditionalDamage).

#include "platform/core/Component.h"

namespace Crashmoor {

template <class T>
class Fields;

class TEST_infiniteLevel : public Component {
public:
    static constexpr float START_DELAY = 1.0f; // s of game time

    void Awake() override;
    void Start() override;
    static void Describe(Fields<TEST_infiniteLevel>& f);

    float _damageMultiplier = 25.0f;
    bool _useInfinite = true;

private:
    Routine Apply();
};

} // namespace Crashmoor
