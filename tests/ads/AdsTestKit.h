#pragma once
// A fresh world with the two simulated ad networks reset and scripted, the device online, and
// an ad coordinator made on demand with keys of the test's own (no authored settings, so the
// script is the test's). Time runs in 1/60 s frames of real and game time.

#include "ads/AdsManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/SessionFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace Crashmoor::Testing {

class AdsTest : public SessionFixture {
protected:
    AdsTest() {
        AdNetworks::Reset();
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        keys = std::make_shared<AdsKeysContainer>();
        keys->_admobBannerKey = "ca-app-pub-1111111111111111/1000000001";
        keys->_admobInterstitialKey = "ca-app-pub-1111111111111111/1000000002";
        keys->_admobRewardKey = "ca-app-pub-1111111111111111/1000000003";
        keys->_yandexBannerKey = "R-M-111111-1";
        keys->_yandexInterstitialKey = "R-M-111111-2";
        keys->_yandexRewardKey = "R-M-111111-3";
        keys->_testDeviceIds = {"0123456789abcdef0123456789abcdef"};
        keys->_testRequestKeyword = "sample";
        for (SimulatedAdNetwork* n : {&AdNetworks::First(), &AdNetworks::Second()})
            for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
                AdKindScript& s = n->Script().Of(kind);
                s.loadDelay = 0.5;
                s.showSeconds = 2.0;
            }
    }
    ~AdsTest() override {
        world.reset();
        AdNetworks::Reset();
        Application::SetReachabilityOverride(std::nullopt);
    }

    static AdNetworkScript& Admob() { return AdNetworks::First().Script(); }
    static AdNetworkScript& Yandex() { return AdNetworks::Second().Script(); }

    AdsManager* MakeManager() {
        auto object = world->CreateDetached("ADS");
        auto* manager = object->AddComponent<AdsManager>();
        manager->SetKeys(keys);
        GameObject* adopted = world->Adopt(std::move(object), nullptr);
        GameObject* window = world->CreateObject("NoConnection", adopted);
        window->SetActive(false);
        manager->SetNoConnectionWindow(window);
        return manager;
    }

    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / FRAME - 1e-6))); }
    double Now() const { return world->GetClock().unscaledTime; }

    // One rewarded request with counting actions; `log` keeps their order.
    struct Attempt {
        int rewards = 0;
        int closes = 0;
        double closedAt = -1.0;
        std::vector<std::string> log;
    };
    void Request(AdsManager& manager, Attempt& a) {
        manager.ShowReward(
            [&a] {
                ++a.rewards;
                a.log.push_back("reward");
            },
            [&a, this] {
                ++a.closes;
                a.closedAt = Now();
                a.log.push_back("close");
            });
    }

    std::shared_ptr<AdsKeysContainer> keys;
};

} // namespace Crashmoor::Testing
