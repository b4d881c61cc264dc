#pragma once
// HeadlessFights: plays fights of the saved league with no window, one after another, as a
// player who never leaves the game would: the menu scene opens (once; a first launch goes
// straight into a fight), Play starts the fight, the autopilot drives through the player's
// own controls, the finish panel's skip button is pressed when it shows and a completed
// league's reward is claimed on its panel, and the menu is back for the next fight — all
// through the windows' own button operations (BetweenFights.h). Each finished fight gives one
// report line (a JSON object) with the league, the arena, how and when it ended, every
// driver's points, kills and deaths in final-ranking order, the scoring hits by kind, the
// seconds the fight camera lost the player's car (camera_blocked), the coins before and after
// and the stored standings. The same seed and save give the same lines.
//
// Fight k (1-based) is played with the seed S + k - 1, drawn fresh at its start, so a fight
// can be replayed from its seed and the save it started from. Each fight is recorded as a
// Replay (replay/Replay.h: the seed, the save and clock it started from, its frames and the
// player's controls) and, when a replay folder is set, kept there (the last ten). PlayBack
// makes the next fight play a recorded one: its save and clock must already be in place
// (ReplayRunner does that); its controls drive the player's car instead of the autopilot.
//
// A fight played in a window (SetPlayerDriver(Player), WindowedFights.h) starts the same way
// in a world of its own, but the player drives: the keyboard's presses come from a desktop
// control added where the autopilot would be (the template's own is switched off, so a
// replay presses them at the same moment of the frame), the round starts at the player's
// first press (the frame that read it is recorded), and each frame's real time and pause
// are recorded as the window ran it.

#include "fight/FightRecorder.h"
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
class CameraSightRecorder;


class HeadlessFights {
public:
    // A fight that has not ended after this many frames' worth of seconds is stopped (a guard:
    // the round clock ends every fight after 80 s of play). Frames are counted whatever the
    // time scale, so a fight frozen by a pause that nobody ends still stops.
    static constexpr double MAX_FIGHT_SECONDS = 200.0;
    static constexpr double FRAME_TIME = 1.0 / 60.0;
    static constexpr uint64_t MAX_FIGHT_FRAMES = static_cast<uint64_t>(MAX_FIGHT_SECONDS / FRAME_TIME);

    HeadlessFights(World& world, ScriptedInput& input) : _world(world), _input(input) {}

    // Who drives the player's car when no recording is played back.
    enum class PlayerDriver { Autopilot, Player };
    void SetPlayerDriver(PlayerDriver driver) { _driver = driver; }

    // Plays fight number `fight` and returns its report line (without a newline); empty
    // when the fight could not be played (no session template or no arena).
    std::string PlayFight(int fight, uint64_t seed);

    // The same in three steps, for a caller that shows the fight as it goes (the replay
    // window): BeginFight starts it (false when it cannot), StepFight runs one frame of it
    // (false once it is over), FinishFight writes its report and closes it.
    bool BeginFight(int fight, uint64_t seed);
    bool StepFight();
    std::string FinishFight();
    // A frame of a fight the player plays: `seconds` of real time, game time standing still
    // when the world's clock is paused. False once the round is over.
    bool StepPlayedFight(double seconds);
    // The round of a played fight is over (or was abandoned): its recording becomes
    // LastReplay (with no report: what the finish screen pays is the player's choice), and
    // the report's fields known at the end of the round are returned ("" when the round
    // did not end). The finish screen is left to the player.
    std::string EndPlayedFight();
    bool FightRunning() const { return _fight.running; }
    // Whether the round of the fight being played has started (its start press was read).
    bool RoundStarted() const { return _fight.startSeen; }
    // Whether the round's clock runs or has run (the start press was read and the countdown
    // is over): the replay's viewer sits through no frame before it.
    bool RoundRunning() const;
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
        bool running = false;
        bool startSeen = false;
        std::optional<uint64_t> pressAt; // the fight frame before which the start press is made
        Ref<GameManager> manager;
        Ref<GameObject> session;
        Ref<ReplayRecorder> controls;
        Ref<FightRecorder> recorder;
        Ref<CameraSightRecorder> sight;
    };
    void RunFrame();
    void RunFightFrame(double seconds, bool paused);
    bool FightOver() const;
    // The report's fields known when the round has ended.
    void WriteRoundFigures();

    World& _world;
    ScriptedInput& _input;
    std::optional<std::filesystem::path> _replayFolder;
    const Replay* _playback = nullptr;
    PlayerDriver _driver = PlayerDriver::Autopilot;
    Replay _last;
    Fight _fight;
};

} // namespace Crashmoor
