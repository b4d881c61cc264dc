#pragma once
// ReplayControls: the player's button layout as the replay recorder and the replay driver see
// it — the five recorded buttons and where to find their zones in the running fight.

#include "drivers/ControlButtonID.h"

#include <array>

namespace Crashmoor {

class ControlsUI;
class World;

struct ReplayControls {
    static constexpr std::array<ControlButtonID, 5> BUTTONS = {ControlButtonID::Gas, ControlButtonID::Brake,
                                                               ControlButtonID::Nitro, ControlButtonID::LeftSteer,
                                                               ControlButtonID::RightSteer};
    // The replay driver's finger ids: FINGER_BASE + button.
    static constexpr int FINGER_BASE = 950;

    // The five-button layout of the player's input module in the running fight, or null
    // (no fight, no input module yet, or another layout).
    static ControlsUI* Layout();
};

} // namespace Crashmoor
