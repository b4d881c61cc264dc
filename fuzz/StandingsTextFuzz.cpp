// Fuzz target: the stored league standings ("LeagueRatingInfo"), as the text codec reads it
// and as Saves reads it from the preference store (with its warning for a bad text).
#include "FuzzTarget.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LeagueRatingText.h"
#include "progress/Saves.h"

#include <string>
#include <string_view>

using namespace Crashmoor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    PlayerPrefs::UseMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto positions = LeagueRatingText::Read(text, &problem);
    if (positions) {
        FUZZ_REQUIRE(positions->size() <= LeagueRatingText::MAX_POSITIONS, "more positions than a fight holds");
        // What was kept writes a text that reads back the same positions.
        const std::string again = LeagueRatingText::Write(*positions);
        const auto reread = LeagueRatingText::Read(again);
        FUZZ_REQUIRE(reread && *reread == *positions, "standings do not read back as written");
    } else {
        FUZZ_REQUIRE(!problem.empty(), "an unreadable text without a reason");
    }
    PlayerPrefs::SetString(Saves::LEAGUE_RATING_KEY, text);
    const auto stored = Saves::LoadLeagueRating();
    FUZZ_REQUIRE(stored.has_value() == positions.has_value(), "Saves and the codec disagree");
    Saves::GetPlayerLeagueResult();
    Saves::ClearLeagueRating();
    return 0;
}
