#pragma once
// IAdHandler: what the ad coordinator knows of an ad handler (BannerHandler.h).

#include "ads/AdStatus.h"
#include "platform/core/Event.h"

namespace Crashmoor {

class IAdHandler {
public:
    virtual ~IAdHandler() = default;
    // A load from either network is under way.
    virtual bool IsLoadingContent() const = 0;
    virtual bool IsShown() const = 0;
    virtual AdStatus Status() const = 0;
    // Raised once, when the handler stops for good.
    virtual Event<>& OnAdEndedEvent() = 0;
    virtual void Stop() = 0;
    virtual void OnLoadExpired() = 0;
};

} // namespace Crashmoor
