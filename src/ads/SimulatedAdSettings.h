#pragma once
// SimulatedAdSettings: how the stand-in ad networks behave in a normal run, an authored asset
// ("Scriptables/SimulatedAdNetworks"): per network its start-up, and per kind of ad the load
// result and delay, the show result, how long an opened ad stays up and when a rewarded ad
// reports its reward (see platform/ads/AdTypes.h). `_offline` makes the game see no internet
// (to try the offline paths). Tests script the networks directly instead.

#include "platform/ads/AdTypes.h"
#include "platform/resources/DataAsset.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class SimulatedAdNetwork;

struct AdKindSettings {
    AdLoadResult _load = AdLoadResult::Success;
    float _loadDelay = 0.5f;
    AdShowResult _show = AdShowResult::Opened;
    float _openDelay = 0.0f;
    float _showSeconds = 3.0f;
    AdRewardTiming _reward = AdRewardTiming::BeforeClose;
    float _rewardLag = 0.2f;
    static void Describe(Fields<AdKindSettings>& f);
    AdKindScript ToScript() const;
};

struct AdNetworkSettings {
    AdInitResult _init = AdInitResult::Immediate;
    float _initDelay = 0.0f;
    AdKindSettings _banner;
    AdKindSettings _interstitial;
    AdKindSettings _rewarded;
    static void Describe(Fields<AdNetworkSettings>& f);
    void ApplyTo(SimulatedAdNetwork& network) const;
};

class SimulatedAdSettings : public DataAsset {
public:
    static constexpr const char* ASSET_PATH = "Scriptables/SimulatedAdNetworks";

    // Sets both networks' scripts (and the offline switch).
    void Apply() const;
    static std::shared_ptr<SimulatedAdSettings> LoadOrDefault();
    static void Describe(Fields<SimulatedAdSettings>& f);

    AdNetworkSettings _admob;
    AdNetworkSettings _yandex;
    bool _offline = false;
    float _screenDensity = 1.0f; // pixels per point
};

} // namespace Crashmoor
