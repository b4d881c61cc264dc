/*
 * At the start of a frame, drives both simulated networks from the unscaled clock.
 */
#include "platform/ads/AdNetworkSystem.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace Crashmoor {

void AdNetworkSystem::BeginFrame() { AdNetworks::Pump(_world.GetClock().unscaledTime); }

} // namespace Crashmoor
