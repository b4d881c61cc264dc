#include "progress/LeagueRatingText.h"

#include "common/GameConstants.h"

#include <algorithm>
#include <charconv>

namespace Crashmoor {
namespace {

static_assert(LeagueRatingText::MAX_POSITIONS == static_cast<size_t>(GameConstants::MAX_PLAYERS_COUNT));

// Reads the integer that runs from `pos` up to the next `terminator`, and steps past it.
bool ReadNumber(std::string_view text, size_t& pos, char terminator, int32_t& out) {
    const size_t end = text.find(terminator, pos);
    if (end == std::string_view::npos || end == pos) return false;
    const char* first = text.data() + pos;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec != std::errc() || ptr != last) return false;
    pos = end + 1;
    return true;
}

void Say(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
}

} // namespace

std::string LeagueRatingText::Write(std::span<const RatingPosition> standings) {
    std::string text = std::to_string(standings.size());
    text += END_SYMBOL;
    for (const RatingPosition& p : standings) {
        text += std::to_string(p.ParticipantID);
        text += SPACE_SYMBOL;
        text += std::to_string(p.Score);
        text += END_SYMBOL;
    }
    return text;
}

std::optional<std::vector<RatingPosition>> LeagueRatingText::Read(std::string_view text, std::string* problem) {
    size_t pos = 0;
    int32_t count = 0;
    if (!ReadNumber(text, pos, END_SYMBOL, count)) {
        Say(problem, "no position count at its start");
        return std::nullopt;
    }
    if (count < 0) {
        Say(problem, "a negative position count");
        return std::nullopt;
    }
    // The count says how many positions to read, at most eight; what follows the last of
    // them is not looked at, so a longer list or trailing text still reads.
    const size_t wanted = std::min(static_cast<size_t>(count), MAX_POSITIONS);
    std::vector<RatingPosition> positions;
    positions.reserve(wanted);
    while (positions.size() < wanted) {
        int32_t id = 0;
        int32_t points = 0;
        if (!ReadNumber(text, pos, SPACE_SYMBOL, id) || !ReadNumber(text, pos, END_SYMBOL, points)) {
            Say(problem, "a count of " + std::to_string(count) + " but position " +
                             std::to_string(positions.size() + 1) + " is not \"identifier,points;\"");
            return std::nullopt;
        }
        positions.emplace_back(id, points);
    }
    return positions;
}

} // namespace Crashmoor
