#pragma once
// AdElement: one ad object of a network held by a handler, with the handler's subscriptions
// to its events. Destroying the element destroys the network's object and drops the
// subscriptions first, so a late callback of a destroyed ad never reaches the handler.

#include "platform/ads/SimulatedAdNetwork.h"

#include <memory>
#include <vector>

namespace Crashmoor {

struct AdElement {
    std::shared_ptr<SimulatedAd> ad;
    std::vector<Subscription> subscriptions;

    explicit operator bool() const { return ad != nullptr; }
    SimulatedAd* operator->() const { return ad.get(); }

    void Destroy() {
        subscriptions.clear();
        if (ad) ad->Destroy();
        ad.reset();
    }
};

} // namespace Crashmoor
