#pragma once
// PlayerController: the player's driver. The driver itself arrives with the vehicle core;
// this holds what the input and the boosters read.

#include "vehicle/CarBehaviourScript.h"

namespace Crashmoor {

class PlayerController : public CarBehaviourScript {
public:
    static Ref<PlayerController> Current() { return s_current; }
    bool IsReady() const { return _isReady; }

    void Awake() override {
        s_current = this;
        _isReady = true;
    }
    void OnDestroy() override {
        if (s_current == this) s_current = nullptr;
    }

private:
    bool _isReady = false;
    static inline Ref<PlayerController> s_current;
};

} // namespace Crashmoor
