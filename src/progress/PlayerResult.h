#pragma once
// PlayerResult: the player's line of the stored league standings.

#include <cstdint>

namespace Crashmoor {

struct PlayerResult {
    int32_t place = 0;             // 1-based rank in the standings
    int32_t score = 0;             // league points
    int32_t totalParticipants = 0; // positions in the standings

    PlayerResult() = default;
    PlayerResult(int32_t i_place, int32_t i_score, int32_t i_participants)
        : place(i_place), score(i_score), totalParticipants(i_participants) {}
    bool operator==(const PlayerResult&) const = default;
};

} // namespace Crashmoor
