#pragma once
// ReplayControls: the player's button layout as the replay recorder and the replay driver see
// it — the five recorded buttons (their zones in the running fight are the ones of
// ControlsUI::PlayersLayout).

#include "drivers/ControlButtonID.h"

#include <array>

namespace Crashmoor {


struct ReplayControls {
    static constexpr std::array<ControlButtonID, 5> BUTTONS = {ControlButtonID::Gas, ControlButtonID::Brake,
                                                               ControlButtonID::Nitro, ControlButtonID::LeftSteer,
                                                               ControlButtonID::RightSteer};
    // The replay driver's finger ids: FINGER_BASE + button.
    static constexpr int FINGER_BASE = 950;
};

} // namespace Crashmoor
