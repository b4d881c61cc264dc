#pragma once
// AdStatus: where an ad handler is in its life (see BannerHandler.h). The values are a byte.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class AdStatus : uint8_t {
    NotStarted = 0,       // handler created, nothing requested
    LoadingAdMob = 1,     // a load from the first network is under way
    WaitForShowAdMob = 2, // first-network ad loaded, waiting for a show order (or its show asked for)
    ShowAdMob = 3,        // first-network ad on screen
    AdMobFailed = 4,      // the first-network load failed; its ad object is destroyed
    LoadingYandex = 5,    // a load from the second network is under way
    WaitForShowYandex = 6,
    PreparingWindow = 7,  // banner loaded, about to be shown
    ShowYandex = 8,
    YandexFailed = 9,
    Disabled = 10,        // handler stopped for good
};

template <>
struct EnumNames<AdStatus> {
    static constexpr std::pair<AdStatus, std::string_view> entries[] = {
        {AdStatus::NotStarted, "NotStarted"}, {AdStatus::LoadingAdMob, "LoadingAdMob"},
        {AdStatus::WaitForShowAdMob, "WaitForShowAdMob"}, {AdStatus::ShowAdMob, "ShowAdMob"},
        {AdStatus::AdMobFailed, "AdMobFailed"}, {AdStatus::LoadingYandex, "LoadingYandex"},
        {AdStatus::WaitForShowYandex, "WaitForShowYandex"}, {AdStatus::PreparingWindow, "PreparingWindow"},
        {AdStatus::ShowYandex, "ShowYandex"}, {AdStatus::YandexFailed, "YandexFailed"},
        {AdStatus::Disabled, "Disabled"},
    };
};

} // namespace Crashmoor
