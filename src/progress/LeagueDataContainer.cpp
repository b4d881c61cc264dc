/*
 * Builds a generated league entirely in the constructor, from the magnitude of its number. Rewards
 * and arena are plain arithmetic; drivers come from a seeded draw over the loaded pool. Changing
 * the pool's order or the sequence of draws would make stored list indices point at other drivers.
 */
#include "progress/LeagueDataContainer.h"

#include "common/GameConstants.h"
#include "platform/app/SeededRandom.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "progress/LeagueSettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>

namespace Crashmoor {
namespace {

// Computed in 64 bits and capped, so a huge league number cannot overflow int.
int Amount(int64_t base, int64_t step, int64_t steps) {
    return static_cast<int>(std::min<int64_t>(base + step * steps, INT_MAX));
}

} // namespace

LeagueDataContainer::LeagueDataContainer(int index) {
    // Widened first because INT_MIN has no positive int counterpart.
    const int64_t i = std::llabs(static_cast<long long>(index));
    _roundsCount = 3;
    _arenaType = static_cast<Crashmoor::ArenaType>(i % GameConstants::ARENAS_COUNT);
    _roundLowReward = Amount(200, 10, i / 5);
    _roundHighReward = Amount(450, 20, i / 5);
    _leagueLowReward = Amount(350, 30, i / 10);
    _leagueHighReward = Amount(1000, 50, i / 10);

    const auto pool = Resources::LoadAll<PersonSettings>(PersonSettings::FOLDER);
    std::vector<int> list(pool.size());
    std::iota(list.begin(), list.end(), 0);
    int remaining = static_cast<int>(pool.size());
    if (remaining < DRIVERS_COUNT)
        Log::Warning("only " + std::to_string(remaining) + " drivers under " + std::string(PersonSettings::FOLDER) +
                     ", a generated league needs " + std::to_string(DRIVERS_COUNT));
    SeededRandom random(i);
    for (int k = 0; k < DRIVERS_COUNT && remaining > 0; ++k) {
        const int b = random.Next(0, remaining);
        _participants.push_back(pool[static_cast<size_t>(list[b])]);
        // The last undrawn index fills the gap: drawing slot 1 of 0, 1, 2, 3 leaves 0, 3, 2 for
        // the next draw.
        if (b != remaining - 1) list[b] = list[remaining - 1];
        --remaining;
    }

    _leagueName = LeagueSettings::GenerateLeagueName(static_cast<int>(std::min<int64_t>(i, INT_MAX)));
    _leagueLabelColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace Crashmoor
