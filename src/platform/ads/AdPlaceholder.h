#pragma once
// AdPlaceholder: what a shown full-screen ad looks like on a desktop: a plain panel over the
// whole screen with the word "Advertisement", which closes on a click or after its time
// (real seconds, so it also closes while the game is paused). Closing it is the player leaving
// the ad (SimulatedAd::Close: the reward by the script, then closed). It removes itself when
// the ad has closed or was destroyed.
//
// UsePlaceholders(world) makes both simulated networks present their ads this way in that
// world (the windowed run calls it); without it the networks close ads by their script.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <memory>

namespace Crashmoor {

class SimulatedAd;
class World;

class AdPlaceholder : public Component {
public:
    static constexpr const char* TEXT = "Advertisement";
    static constexpr double DEFAULT_SECONDS = 4.0;

    static void UsePlaceholders(World& world);
    static AdPlaceholder* Present(World& world, const std::shared_ptr<SimulatedAd>& ad, double seconds);

    void Update() override;
    void CloseAd();

private:
    std::shared_ptr<SimulatedAd> _ad;
    double _closeAt = 0.0;
    Subscription _click;
};

} // namespace Crashmoor
