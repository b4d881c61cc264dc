/*
 * Turns an ad handed over by a network into a panel and ends that ad through it. A click and the
 * per-frame check both end in CloseAd, so the ad is closed the same way whichever comes first. The
 * presenters keep a reference to the world, which must outlive their use.
 */
#include "platform/ads/AdPlaceholder.h"

#include "platform/ads/PanelBuilder.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace Crashmoor {

void AdPlaceholder::UsePlaceholders(World& world) {
    auto present = [&world](const std::shared_ptr<SimulatedAd>& ad) {
        const double seconds = ad->Network().Script().Of(ad->Kind()).showSeconds;
        // A negative script time becomes 4 seconds, while 0 is kept and closes at the first
        // Update.
        Present(world, ad, seconds >= 0.0 ? seconds : DEFAULT_SECONDS);
    };
    AdNetworks::First().SetPresenter(present);
    AdNetworks::Second().SetPresenter(present);
}

AdPlaceholder* AdPlaceholder::Present(World& world, const std::shared_ptr<SimulatedAd>& ad, double seconds) {
    GameObject* panel = BuildFullScreenPanel(world, nullptr, "AD_PLACEHOLDER", Color(0.12f, 0.13f, 0.16f, 1.0f), 1000);
    AddPanelText(world, *panel, TEXT, 96.0f, 60.0f);
    AddPanelText(world, *panel, "click to close", 36.0f, -80.0f);
    // A click anywhere on the background closes the ad.
    auto* button = panel->Children().front()->AddComponent<Button>();
    auto* placeholder = panel->AddComponent<AdPlaceholder>();
    placeholder->_ad = ad;
    placeholder->_closeAt = Time::RealtimeSinceStartup() + seconds;
    Ref<AdPlaceholder> self(placeholder);
    // The handler tests its Ref, so a click after the component is gone does nothing.
    placeholder->_click = button->OnClickEvent.Subscribe([self] {
        if (self) self->CloseAd();
    });
    return placeholder;
}

void AdPlaceholder::CloseAd() {
    if (_ad && _ad->IsShowing()) _ad->Close();
    _ad.reset();
    GetWorld().Destroy(&GetGameObject());
}

void AdPlaceholder::Update() {
    if (!_ad || !_ad->IsShowing() || Time::RealtimeSinceStartup() >= _closeAt) CloseAd();
}

} // namespace Crashmoor
