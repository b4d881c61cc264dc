#pragma once
// WindowedFights: records the fights a player plays in the window, so that the finish
// screen's "Replay" button can show each one again.
//
// A fight's replay starts from the save and the clock, opens the menu in a fresh world and
// presses Play (ReplayRunner.h). The window's world has lived through the menu, the hangar and
// earlier fights, and a fight started there would not play the same again. So when the menu
// asks for a fight (the session container's start gate), the session is not made in that
// world: after its frame, StartWantedFight replaces the world by a fresh one and starts the
// fight there exactly as a replay will — same save, same clock, the seed drawn here — with
// the player at the controls (HeadlessFights' Player driver). That world then goes on as the
// window's world: the finish screen, the menu, until the next fight replaces it.
//
// While the round runs, RunFrame records each frame's real time and pause and the player's
// controls. When the round ends the recording is kept in the replays folder (the last ten)
// and becomes LastReplay, which the finish screen's "Replay" button offers; pressing it pays
// the round as the skip button does and asks for the replay (ReplayWanted), which the window
// plays once the fight's session has closed.
//
// Not recorded (the gate lets the session start in the window's world as always): fights
// while the tutorial is not finished (its lessons wait for answers a replay cannot give) and
// fights driven through another control layout than the five buttons (their replay would
// hold no controls; no replay is kept). One instance per windowed run; it installs the gate
// and the finish screen's replay hooks, and removes them when it goes.

#include "fight/HeadlessFights.h"
#include "platform/input/ScriptedInput.h"
#include "replay/Replay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Crashmoor {

class World;

class WindowedFights {
public:
    // A fight recorded longer than this (an hour of 60 Hz frames: a window left paused) is
    // no longer recorded; it plays on unrecorded.
    static constexpr uint64_t MAX_RECORDED_FRAMES = 60ull * 60ull * 60ull;

    explicit WindowedFights(std::optional<std::filesystem::path> replayFolder);
    ~WindowedFights();
    WindowedFights(const WindowedFights&) = delete;
    WindowedFights& operator=(const WindowedFights&) = delete;

    // While off, fights start wherever they are asked for and nothing is recorded (a replay
    // being watched plays its fight in a world of its own). On from the start.
    void SetRecording(bool on) { _on = on; }

    // The menu asked for a fight in the last frame and it was held back for a fresh world.
    bool FightWanted() const { return _fightWanted; }
    // Replaces `world` by a fresh one (its systems added, made current) with the wanted fight
    // started in it. False when it could not start: the fresh world then shows the menu.
    bool StartWantedFight(std::unique_ptr<World>& world);
    // Runs one frame of `world`: the recorded fight's frame while one runs.
    void RunFrame(World& world, double seconds);
    bool Recording() const { return _runner && _runner->FightRunning(); }

    // The recording of the fight that ended last, while it is the latest fight (null: none).
    const Replay* LastReplay() const { return _last ? &*_last : nullptr; }
    // That fight's report fields known at the end of its round (a JSON object), or "".
    const std::string& LastRoundFigures() const { return _lastFigures; }

    // The finish screen's "Replay" was pressed; TakeReplayRequest clears it.
    bool ReplayWanted() const { return _replayWanted; }
    void TakeReplayRequest() { _replayWanted = false; }

private:
    std::optional<std::filesystem::path> _replayFolder;
    ScriptedInput _noPresses; // the player's fights make no presses of their own
    std::unique_ptr<HeadlessFights> _runner;
    std::optional<Replay> _last;
    std::string _lastFigures;
    int _fights = 0;
    bool _fightWanted = false;
    bool _starting = false;
    bool _on = true;
    bool _replayWanted = false;
};

} // namespace Crashmoor
