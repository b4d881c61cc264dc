#pragma once
// RatingPosition: one line of the league standings — who (the league list identifier: -1 is
// the player, 0 .. n-1 index the league's participant list) and their league points.
//
// Standings order: more points first; at equal points the player first; otherwise the two
// are equal and keep their order (SortStandings is stable).

#include <cstdint>
#include <vector>

namespace Crashmoor {

class RatingPosition {
public:
    static constexpr int32_t PLAYER_ID = -1;

    RatingPosition() = default;
    RatingPosition(int32_t id, int32_t i_score) : ParticipantID(id), Score(i_score) {}

    // Negative when this line ranks above `other`, positive when below, 0 when equal.
    int CompareTo(const RatingPosition& other) const;

    bool operator==(const RatingPosition&) const = default;

    int32_t ParticipantID = PLAYER_ID;
    int32_t Score = 0;
};

void SortStandings(std::vector<RatingPosition>& standings);

} // namespace Crashmoor
