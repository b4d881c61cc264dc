/*
 * Ranks standings lines with a three-way comparison that also drives the sort. Lines (2, 10), (-1,
 * 10), (0, 12) come out as 0, -1, 2: points first, then the player wins the tie.
 */
#include "progress/RatingPosition.h"

#include <algorithm>

namespace Crashmoor {

int RatingPosition::CompareTo(const RatingPosition& other) const {
    if (Score != other.Score) return Score > other.Score ? -1 : 1;
    const bool mine = ParticipantID == PLAYER_ID;
    const bool theirs = other.ParticipantID == PLAYER_ID;
    if (mine != theirs) return mine ? -1 : 1;
    return 0;
}

void SortStandings(std::vector<RatingPosition>& standings) {
    std::stable_sort(standings.begin(), standings.end(),
                     [](const RatingPosition& a, const RatingPosition& b) { return a.CompareTo(b) < 0; });
}

} // namespace Crashmoor
