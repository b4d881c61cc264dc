#pragma once
// HeadlessFights: plays fights of the saved league with no window, one after another, as a
// player who never leaves the game would: the menu scene opens (once; a first launch goes
// straight into a fight), Play starts the fight, the autopilot drives through the player's
// own controls, the finish panel's skip button is pressed when it shows and a completed
// league's reward is claimed on its panel, and the menu is back for the next fight — all
// through the windows' own button operations (BetweenFights.h). Each finished fight gives one
// report line (a JSON object) with the league, the arena, how and when it ended, every
// driver's points, kills and deaths in final-ranking order, the scoring hits by kind, the coins
// before and after and the stored standings. The same seed and save give the same lines.
//
// Fight k (1-based) is played with the seed S + k - 1, drawn fresh at its start, so a fight
// can be replayed from its seed and the save it started from. Each fight is recorded as a
// Replay (replay/Replay.h: the seed, the save and clock it started from, its frames and the
// player's controls) and, when a replay folder is set, kept there (the last ten). PlayBack
// makes the next fight play a recorded one: its save and clock must already be in place
// (ReplayRunner does that); its controls drive the player's car instead of the autopilot.

#include "launcher/FightRecorder.h"
#include "platform/core/Ref.h"
#include "replay/Replay.h"
#include "replay/ReplayRecorder.h"
#include "session/GameManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Crashmoor {

class World;
class ScriptedInput;


class HeadlessFights {
public:
    // A fight that has not ended after this many seconds of game time is stopped (a guard:
    // the round clock ends every fight after 80 s of play).
    static constexpr double MAX_FIGHT_SECONDS = 200.0;
    static constexpr double FRAME_TIME = 1.0 / 60.0;

    HeadlessFights(World& world, ScriptedInput& input) : _world(world), _input(input) {}

    // Plays fight number `fight` and returns its report line (without a newline); empty
    // when the fight could not be played (no session template or no arena).
    std::string PlayFight(int fight, uint64_t seed);

    // The same in three steps, for a caller that shows the fight as it goes (the replay
    // window): BeginFight starts it (false when it cannot), StepFight runs one frame of it
    // (false once it is over), FinishFight writes its report and closes it.
    bool BeginFight(int fight, uint64_t seed);
    bool StepFight();
    std::string FinishFight();
    // Frames of the fight played so far.
    uint64_t FightFrames() const { return _fight.recording.FrameCount(); }

    // Where each finished fight's replay is kept (none: nowhere).
    void SetReplayFolder(std::optional<std::filesystem::path> folder) { _replayFolder = std::move(folder); }
    // The next fights play this recording (null: the autopilot drives). Not owned.
    void PlayBack(const Replay* replay) { _playback = replay; }
    // The recording of the last fight played.
    const Replay& LastReplay() const { return _last; }

private:
    struct Fight {
        nlohmann::ordered_json report;
        Replay recording;
        int coinsBefore = 0;
        double limit = 0.0;
        bool running = false;
        Ref<GameManager> manager;
        Ref<GameObject> session;
        Ref<ReplayRecorder> controls;
        Ref<FightRecorder> recorder;
    };
    void RunFrame();
    bool FightOver() const;

    World& _world;
    ScriptedInput& _input;
    std::optional<std::filesystem::path> _replayFolder;
    const Replay* _playback = nullptr;
    Replay _last;
    Fight _fight;
};

} // namespace Crashmoor
