/*
 * Turns authored settings into scripts for the two simulated ad networks. The Describe functions
 * list the fields with their allowed ranges, ToScript packs the values for one kind of ad, and
 * ApplyTo writes one network's script. Apply does this for both networks and then sets the screen
 * density they share.
 */
#include "ads/SimulatedAdSettings.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/app/Application.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void AdKindSettings::Describe(Fields<AdKindSettings>& f) {
    CM_FIELD(f, _load);
    CM_FIELD(f, _loadDelay).Range(0, 3600);
    CM_FIELD(f, _show);
    CM_FIELD(f, _openDelay).Range(0, 3600);
    CM_FIELD(f, _showSeconds).Range(-1, 3600);
    CM_FIELD(f, _reward);
    CM_FIELD(f, _rewardLag).Range(0, 60);
}

AdKindScript AdKindSettings::ToScript() const {
    // Values are matched by position, so this order must follow AdKindScript; two swapped floats
    // would still compile.
    return AdKindScript{_load, _loadDelay, _show, _openDelay, _showSeconds, _reward, _rewardLag};
}

void AdNetworkSettings::Describe(Fields<AdNetworkSettings>& f) {
    CM_FIELD(f, _init);
    CM_FIELD(f, _initDelay).Range(0, 3600);
    CM_FIELD(f, _banner);
    CM_FIELD(f, _interstitial);
    CM_FIELD(f, _rewarded);
}

void AdNetworkSettings::ApplyTo(SimulatedAdNetwork& network) const {
    // Held by reference, so the assignments below change the network's own script.
    AdNetworkScript& script = network.Script();
    script.init = _init;
    script.initDelay = _initDelay;
    script.Of(AdKind::Banner) = _banner.ToScript();
    script.Of(AdKind::Interstitial) = _interstitial.ToScript();
    script.Of(AdKind::Rewarded) = _rewarded.ToScript();
}

void SimulatedAdSettings::Describe(Fields<SimulatedAdSettings>& f) {
    CM_FIELD(f, _admob);
    CM_FIELD(f, _yandex);
    CM_FIELD(f, _offline);
    CM_FIELD(f, _screenDensity).Range(0.1, 10);
}

void SimulatedAdSettings::Apply() const {
    _admob.ApplyTo(AdNetworks::First());
    _yandex.ApplyTo(AdNetworks::Second());
    AdNetworks::First().SetScreenDensity(_screenDensity);
    AdNetworks::Second().SetScreenDensity(_screenDensity);
    // Only ever sets the override: applying settings with _offline false leaves an earlier one in
    // place.
    if (_offline) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
}

std::shared_ptr<SimulatedAdSettings> SimulatedAdSettings::LoadOrDefault() {
    if (auto settings = Resources::Load<SimulatedAdSettings>(ASSET_PATH)) return settings;
    // With no asset the member initializers apply: loads succeed after 0.5 s and an ad shows for 3
    // s.
    return std::make_shared<SimulatedAdSettings>();
}

} // namespace Crashmoor
