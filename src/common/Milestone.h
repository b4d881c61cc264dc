#pragma once
// Milestone: one-time steps of the player's progress, each reported once in the life of an
// installation (Saves keeps the reached ones as bits of "Milestones0": bit m is value m).
// The values are saved, so they never change. MilestoneExtension raises the reached event,
// which the analytics service turns into its events.

#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Crashmoor {

enum class Milestone : uint8_t {
    FirstRoundCompleted = 0,
    FirstUpgradeBought = 1,
    SecondRoundStarted = 2,
    SecondRoundCompleted = 3,
    ThirdRoundCompleted = 4,
    FirstLeagueCompleted = 5,
    GarageOpened = 6,
    NewCarBought = 7,
    SecondLeagueCompleted = 8,
    ThirdLeagueCompleted = 9,
};

template <>
struct EnumNames<Milestone> {
    static constexpr std::pair<Milestone, std::string_view> entries[] = {
        {Milestone::FirstRoundCompleted, "FirstRoundCompleted"},
        {Milestone::FirstUpgradeBought, "FirstUpgradeBought"},
        {Milestone::SecondRoundStarted, "SecondRoundStarted"},
        {Milestone::SecondRoundCompleted, "SecondRoundCompleted"},
        {Milestone::ThirdRoundCompleted, "ThirdRoundCompleted"},
        {Milestone::FirstLeagueCompleted, "FirstLeagueCompleted"},
        {Milestone::GarageOpened, "GarageOpened"},
        {Milestone::NewCarBought, "NewCarBought"},
        {Milestone::SecondLeagueCompleted, "SecondLeagueCompleted"},
        {Milestone::ThirdLeagueCompleted, "ThirdLeagueCompleted"},
    };
};

class MilestoneExtension {
public:
    // Raised once per milestone, after Saves has recorded it.
    static Event<Milestone>& OnMilestoneReachedEvent() {
        static Event<Milestone> event;
        return event;
    }
    static void OnMilestoneReached(Milestone milestone) {
        if (OnMilestoneReachedEvent().HasSubscribers()) OnMilestoneReachedEvent().Invoke(milestone);
    }
};

} // namespace Crashmoor
