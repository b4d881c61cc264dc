#pragma once
// ReplayRunner: plays a recorded fight again with no window — `crashmoor --headless --replay
// FILE --report -` — and gives the report line the fight gave.
//
// The replay's save becomes the preference store (in memory: the player's own save is never
// read or touched), a fresh world gets the clock the fight started with, and the headless
// runner plays the fight number and seed of the recording with the replay's controls and
// frame times in the player's place. A file that is not a sound replay, or one from another
// build, is refused with a message naming the file and what was wrong (exit code 2). When
// the fight went differently from its recording (it should not), the report line is still
// written and the difference is reported on stderr (exit code 1).

#include "replay/Replay.h"

#include <optional>
#include <string>

namespace Crashmoor {

class ReplayRunner {
public:
    static constexpr int REFUSED_EXIT_CODE = 2;

    // The report line of the replayed fight ("" when it could not be played: `error` says why).
    static std::string Play(const Replay& replay, std::string& error);
    static int RunHeadless(const std::string& file, const std::optional<std::string>& reportPath);
    // Loads and checks a replay file; the error is the message a player sees.
    static std::optional<Replay> Open(const std::string& file, std::string& error);
};

} // namespace Crashmoor
