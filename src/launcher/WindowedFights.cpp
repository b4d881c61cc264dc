/*
 * Holds back a fight the menu asks for, then starts it in a new world and records it frame by
 * frame. The start gate and the finish screen's hook only set flags while a world is running its
 * frame. The window's loop reads those flags between frames, when the world can be replaced.
 */
#include "launcher/WindowedFights.h"

#include "launcher/GameLauncher.h"
#include "menus/FinishPanelUI.h"
#include "platform/app/Random.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/Saves.h"
#include "replay/ReplayFolder.h"
#include "session/GameSessionContainer.h"

#include <climits>

namespace Crashmoor {

WindowedFights::WindowedFights(std::optional<std::filesystem::path> replayFolder) : _replayFolder(std::move(replayFolder)) {
    GameSessionContainer::SetStartGate([this] {
        // BeginFight asks for its own session, so `_starting` lets that one through; otherwise it
        // would be held back again.
        if (!_on || _starting || !Saves::IsTutorialCompleted()) return true;
        _fightWanted = true;
        return false;
    });
    FinishPanelUI::SetReplayHooks([this] { return _last.has_value(); }, [this] { _replayWanted = _last.has_value(); });
}

WindowedFights::~WindowedFights() {
    GameSessionContainer::SetStartGate({});
    FinishPanelUI::SetReplayHooks({}, {});
}

bool WindowedFights::StartWantedFight(std::unique_ptr<World>& world) {
    _fightWanted = false;
    _last.reset();
    _lastFigures.clear();
    // The runner was built on the old world, so it goes before that world does.
    _runner.reset();
    // The seed comes from the game's own generator, so a run started with --seed plays the
    // same fights again.
    const uint64_t seed = static_cast<uint64_t>(Random::Range(1, INT_MAX));
    const Clock clock = world ? world->GetClock() : Clock{};
    world.reset(); // first, so nothing of the old world outlives it into the new one
    world = std::make_unique<World>();
    GameLauncher::AddSystems(*world);
    world->MakeCurrent();
    world->GetClock() = clock;
    world->GetClock().paused = false;
    _runner = std::make_unique<HeadlessFights>(*world, _noPresses);
    _runner->SetPlayerDriver(HeadlessFights::PlayerDriver::Player);
    _runner->SetReplayFolder(_replayFolder);
    _starting = true;
    const bool started = _runner->BeginFight(++_fights, seed);
    _starting = false;
    if (!started) {
        Log::Error("the fight could not start");
        _runner.reset();
    }
    return started;
}

void WindowedFights::RunFrame(World& world, double seconds) {
    if (!Recording()) {
        world.RunFrame(seconds);
        return;
    }
    // The frame is played before the count is checked; the limit is 216000 frames.
    if (_runner->StepPlayedFight(seconds) && _runner->FightFrames() < MAX_RECORDED_FRAMES) return;
    _lastFigures = _runner->EndPlayedFight();
    // With empty figures `_last` stays empty, as StartWantedFight left it, and "Replay" has
    // nothing to offer.
    if (!_lastFigures.empty()) _last = _runner->LastReplay();
    _runner.reset();
}

} // namespace Crashmoor
