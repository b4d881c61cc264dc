#pragma once
// What the game asks of an ad network, in the network's own terms: the three kinds of ad,
// where a banner sits, an ad request, and the outcomes a simulated network can be told to
// produce (see SimulatedAdNetwork.h). All times are real seconds.

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class AdKind : uint8_t { Banner, Interstitial, Rewarded };
inline constexpr int AD_KIND_COUNT = 3;

enum class AdPosition : uint8_t { Top, BottomCentre, Centre };

// A banner's size in density-independent points. The standard banner is 320 × 50.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Standard() { return {320, 50}; }
    static AdSize Flexible(int width, int height) { return {width, height}; }
};

// An ad request; test requests carry one keyword.
struct AdRequest {
    std::string keyword;
};

// How a network's start-up ends: at once (inside the call), after `initDelay`, or never.
enum class AdInitResult : uint8_t { Immediate, Late, Never };
// How a load ends, after `loadDelay`: an ad, an error, no ad to give (no fill), or silence.
enum class AdLoadResult : uint8_t { Success, Failure, NoFill, NoAnswer };
// How a show ends: the ad opens, the show fails, or nothing is ever reported.
enum class AdShowResult : uint8_t { Opened, Failed, Silent };
// When a rewarded ad reports the reward, relative to its close.
enum class AdRewardTiming : uint8_t { BeforeClose, AfterClose, Twice, Never };

// The script of one kind of ad on one network.
struct AdKindScript {
    AdLoadResult load = AdLoadResult::Success;
    double loadDelay = 0.5;
    AdShowResult show = AdShowResult::Opened;
    double openDelay = 0.0;
    // Seconds an opened ad stays on screen before it closes by itself; below 0 it stays
    // until it is closed (by the player on the placeholder, or by a test).
    double showSeconds = 3.0;
    AdRewardTiming reward = AdRewardTiming::BeforeClose;
    // Seconds between the close and a reward that comes after it.
    double rewardLag = 0.2;
};

struct AdNetworkScript {
    AdInitResult init = AdInitResult::Immediate;
    double initDelay = 0.0;
    AdKindScript kinds[AD_KIND_COUNT];
    AdKindScript& Of(AdKind kind) { return kinds[static_cast<int>(kind)]; }
    const AdKindScript& Of(AdKind kind) const { return kinds[static_cast<int>(kind)]; }
};

const char* AdKindName(AdKind kind);

template <>
struct EnumNames<AdInitResult> {
    static constexpr std::pair<AdInitResult, std::string_view> entries[] = {
        {AdInitResult::Immediate, "Immediate"}, {AdInitResult::Late, "Late"}, {AdInitResult::Never, "Never"}};
};
template <>
struct EnumNames<AdLoadResult> {
    static constexpr std::pair<AdLoadResult, std::string_view> entries[] = {
        {AdLoadResult::Success, "Success"}, {AdLoadResult::Failure, "Failure"},
        {AdLoadResult::NoFill, "NoFill"}, {AdLoadResult::NoAnswer, "NoAnswer"}};
};
template <>
struct EnumNames<AdShowResult> {
    static constexpr std::pair<AdShowResult, std::string_view> entries[] = {
        {AdShowResult::Opened, "Opened"}, {AdShowResult::Failed, "Failed"}, {AdShowResult::Silent, "Silent"}};
};
template <>
struct EnumNames<AdRewardTiming> {
    static constexpr std::pair<AdRewardTiming, std::string_view> entries[] = {
        {AdRewardTiming::BeforeClose, "BeforeClose"}, {AdRewardTiming::AfterClose, "AfterClose"},
        {AdRewardTiming::Twice, "Twice"}, {AdRewardTiming::Never, "Never"}};
};

} // namespace Crashmoor
