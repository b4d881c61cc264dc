#pragma once
// LeagueRatingText: the text form of the stored league standings ("LeagueRatingInfo").
//
// The standings in rank order, best first: the number of positions N in decimal and ';',
// then for each position its league list identifier, ',', its league points, ';'. Integers
// are plain decimal digits with a leading '-' when negative. (-1, 850), (4, 600), (0, 0) is
// "3;-1,850;4,600;0,0;" and no positions is "0;".
//
// Reading takes the count, then reads n = min(count, GameConstants::MAX_PLAYERS_COUNT (8))
// positions in that form; whatever follows the n-th position (more positions, other text)
// is ignored. A text that cannot be read so (no count, a negative count, fewer than n
// well-formed positions, a number that does not fit 32 bits) is not a standings text: Read
// gives none and says why. It never reads outside the text and allocates for at most 8
// positions whatever the text claims.

#include "progress/RatingPosition.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

class LeagueRatingText {
public:
    static constexpr char END_SYMBOL = ';';
    static constexpr char SPACE_SYMBOL = ',';
    static constexpr size_t MAX_POSITIONS = 8;

    static std::string Write(std::span<const RatingPosition> standings);
    // The positions, or none when the text does not follow the form (`problem` then says
    // why, when given).
    static std::optional<std::vector<RatingPosition>> Read(std::string_view text, std::string* problem = nullptr);
};

} // namespace Crashmoor
