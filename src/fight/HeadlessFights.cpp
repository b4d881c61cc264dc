#include "fight/HeadlessFights.h"

#include "common/GameConstants.h"
#include "damage/RuckleCollisionType.h"
#include "drivers/DesktopControls.h"
#include "fight/Autopilot.h"
#include "fight/BetweenFights.h"
#include "fight/FightContent.h"
#include "fight/CameraSightRecorder.h"
#include "fight/FightRecorder.h"
#include "gadgets/AntiStuckSystem.h"
#include "platform/app/Random.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/PersonSettings.h"
#include "progress/Saves.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayRecorder.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "session/LevelManager.h"
#include "session/RoundTimer.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/ResourcesManager.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Crashmoor {
namespace {

using Report = nlohmann::ordered_json;

Report Standings() {
    Report list = Report::array();
    if (const auto stored = Saves::LoadLeagueRating())
        for (const RatingPosition& p : *stored) list.push_back(Report::array({p.ParticipantID, p.Score}));
    return list;
}

// Figures measured in real numbers: three decimals are plenty and keep the lines short.
double Rounded(double x) { return std::round(x * 1000.0) / 1000.0; }

std::string CarName(const HitsTable::Participant& p) {
    const CarBehaviourScript* driver = p.BehaviourScript.Get();
    return driver ? EnumName(driver->DrivenCarType()) : "Undefined";
}

} // namespace

void HeadlessFights::RunFrame() { _world.RunFrame(FRAME_TIME); }

std::string HeadlessFights::PlayFight(int fight, uint64_t seed) {
    if (!BeginFight(fight, seed)) return {};
    while (StepFight()) {
    }
    return FinishFight();
}

bool HeadlessFights::BeginFight(int fight, uint64_t seed) {
    _fight = {};
    _world.MakeCurrent();
    // Refused before it touches the save: nothing is paid and nothing saved changes.
    if (const std::string missing = FightContent::Missing(); !missing.empty()) {
        Log::Error("headless fight " + std::to_string(fight) + " refused: " + missing);
        return false;
    }
    // Headless fights are league fights played by the autopilot: the tutorial's lessons are
    // for a player's first fights in a window (and its answers could not be replayed).
    if (!Saves::IsTutorialCompleted()) Saves::MarkTutorialReady();
    // The replay starts from here: the save and the clock before the menu opens, so that
    // playing it takes the same road (a first launch's fight, a reward settled on the way).
    Replay& recording = _fight.recording;
    recording.build = Replay::ThisBuild();
    recording.fight = fight;
    recording.seed = seed;
    recording.clock = _world.GetClock();
    recording.save = PlayerPrefs::Entries();
    // The menu opens once; on the very first launch it starts the first fight by itself.
    Random::InitState(seed);
    if (!BetweenFights::OpenMenu(_world)) return {};
    const bool startedByMenu = BetweenFights::FightRunning();
    const auto league = Saves::GetCurrentLeague();
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    if (!league || !container) return false;

    Report& report = _fight.report;
    report["fight"] = fight;
    report["seed"] = seed;
    report["league"] = Saves::LoadCurrentLeagueNumber();
    report["league_name"] = league->LeagueName();
    report["stage"] = Saves::LoadRoundIndex();
    report["arena"] = EnumName(league->ArenaType());
    _fight.coinsBefore = Saves::LoadCoins();

    if (!startedByMenu) {
        Random::InitState(seed);
        BetweenFights::PressPlay();
    }
    GameObject* session = container->GameSessionObject().Get();
    _fight.manager = GameManager::Current();
    if (!session || !_fight.manager) {
        Log::Error("headless fight " + std::to_string(fight) + ": the session could not start");
        return false;
    }
    _fight.session = session;
    // The fight's HUD reads the scoreboard from the start; headless, the runner does.
    HitsTable::Instance();
    _fight.controls = session->AddComponent<ReplayRecorder>();
    _fight.recorder = session->AddComponent<FightRecorder>();
    _fight.sight = session->AddComponent<CameraSightRecorder>();
    if (_playback) {
        session->AddComponent<ReplayDriver>()->Play(_playback->buttons);
        _fight.pressAt = _playback->startFrame;
        _fight.recording.startFrame = _playback->startFrame;
    } else if (_driver == PlayerDriver::Player) {
        // The player's keyboard presses the zones from here, after the recorder, where the
        // replay's driver will press them.
        for (DesktopControls* controls : _world.FindObjectsOfType<DesktopControls>()) controls->SetEnabled(false);
        session->AddComponent<DesktopControls>();
    } else {
        session->AddComponent<Autopilot>()->SetSeed(seed);
        // The first press starts the fight, as a player's first touch does.
        _fight.pressAt = 0;
    }
    _fight.running = true;
    return true;
}

bool HeadlessFights::FightOver() const {
    const GameManager* manager = _fight.manager.Get();
    return !manager || manager->GameState() == GameState::Complete || FightFrames() >= MAX_FIGHT_FRAMES;
}

bool HeadlessFights::RoundRunning() const {
    const GameManager* manager = _fight.manager.Get();
    return manager && manager->GameState() != GameState::Start;
}

bool HeadlessFights::StepFight() {
    if (!_fight.running || FightOver()) return false;
    const double seconds = _playback ? _playback->FrameSeconds(FightFrames()) : FRAME_TIME;
    // A played-back frame stands still as it stood in the window that recorded it.
    RunFightFrame(std::fabs(seconds), Replay::IsPausedFrame(seconds));
    return !FightOver();
}

bool HeadlessFights::StepPlayedFight(double seconds) {
    if (!_fight.running) return false;
    RunFightFrame(seconds, _world.GetClock().paused);
    const GameManager* manager = _fight.manager.Get();
    return manager && manager->GameState() != GameState::Complete;
}

void HeadlessFights::RunFightFrame(double seconds, bool paused) {
    const uint64_t frame = FightFrames();
    if (_fight.pressAt && *_fight.pressAt == frame) {
        // Off the screen, so that it lands on no button: it only starts the round.
        _input.PressPointer({-10.0f, -10.0f});
        _input.ReleasePointer();
    }
    _fight.recording.AddFrame(seconds, paused);
    _world.GetClock().paused = paused;
    _world.RunFrame(seconds);
    const GameManager* manager = _fight.manager.Get();
    // The press is read when the countdown starts (or, with none, the round): the frame a
    // replay presses again, so that its countdown ends on the recorded frame.
    if (!_fight.startSeen && manager && !manager->WaitingForStart()) {
        _fight.startSeen = true;
        // The player's press is kept as the frame that read it; the others press at a set frame.
        if (!_fight.pressAt) _fight.recording.startFrame = static_cast<uint32_t>(frame);
    }
}

std::string HeadlessFights::EndPlayedFight() {
    if (!_fight.running) return {};
    _fight.running = false;
    const Ref<GameManager> manager = _fight.manager;
    if (!manager || manager->GameState() != GameState::Complete) return {};
    const ReplayRecorder* controls = _fight.controls.Get();
    if (!controls || !controls->Bound()) {
        Log::Info("this fight was driven without the five-button layout: no replay of it is kept");
        return {};
    }
    WriteRoundFigures();
    Replay& recording = _fight.recording;
    recording.buttons = controls->Changes();
    _last = std::move(recording);
    if (_replayFolder) ReplayFolder(*_replayFolder).Keep(_last);
    return _fight.report.dump();
}

std::string HeadlessFights::FinishFight() {
    if (!_fight.running) return {};
    _fight.running = false;
    Report& report = _fight.report;
    const int fight = report["fight"].get<int>();
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    Ref<GameManager> manager = _fight.manager;
    if (!manager || manager->GameState() != GameState::Complete) {
        Log::Error("headless fight " + std::to_string(fight) + " did not end");
        if (container) container->StopGameSession(true);
        RunFrame();
        return {};
    }
    WriteRoundFigures();

    // The controls are read before the finish screen closes the session, and its recorder with it.
    Replay& recording = _fight.recording;
    if (const ReplayRecorder* controls = _fight.controls.Get()) recording.buttons = controls->Changes();
    const BetweenFights::Finish finish = BetweenFights::LeaveFinishScreen([this] { RunFrame(); }, FRAME_TIME);
    if (!finish.closed) {
        Log::Error("headless fight " + std::to_string(fight) + ": the finish screen did not close");
        if (container) container->StopGameSession(true);
        RunFrame();
        return {};
    }
    report["league_completed"] = finish.leagueCompleted;
    report["coins_before"] = _fight.coinsBefore;
    report["coins_after"] = Saves::LoadCoins();

    recording.report = report.dump();
    _last = std::move(recording);
    if (_replayFolder) ReplayFolder(*_replayFolder).Keep(_last);
    return _last.report;
}

void HeadlessFights::WriteRoundFigures() {
    Report& report = _fight.report;
    GameObject* session = _fight.session.Get();
    const Ref<RoundTimer> timer = session ? session->GetComponent<RoundTimer>() : Ref<RoundTimer>();
    // Session seconds: what the round clock counted.
    const double duration = timer ? GameConstants::ROUND_TIME - double(timer->Timer()) : 0.0;
    report["duration"] = std::round(duration * 1000.0) / 1000.0;
    report["ended_by"] = timer && timer->Timer() <= 0.0f ? "timer" : "last_car";

    const FightRecorder* recorder = _fight.recorder.Get();
    Ref<HitsTable> table = HitsTable::Instance();
    Report participants = Report::array();
    if (table) {
        for (const HitsTable::Participant* participant : table->GetFinalRating()) {
            const HitsTable::Participant& p = *participant;
            const int id = p.Person.LeagueListID;
            Report line;
            line["id"] = id;
            line["name"] = p.Person.Name;
            line["car"] = CarName(p);
            line["points"] = p.Score;
            line["kills"] = recorder ? recorder->Kills(id) : 0;
            line["deaths"] = recorder ? recorder->Deaths(id) : 0;
            line["damage_dealt"] = recorder ? Rounded(recorder->DamageDealt(id)) : 0.0;
            line["damage_taken"] = recorder ? Rounded(recorder->DamageTaken(id)) : 0.0;
            line["stuck"] = recorder ? Rounded(recorder->StuckSeconds(id)) : 0.0;
            line["upside_down"] = recorder ? Rounded(recorder->UpsideDownSeconds(id)) : 0.0;
            line["upside_down_longest"] = recorder ? Rounded(recorder->LongestUpsideDown(id)) : 0.0;
            participants.push_back(std::move(line));
        }
    }
    report["participants"] = std::move(participants);
    const int place = table ? table->PlayerFinalPosition() + 1 : 0;
    report["player_place"] = place;
    Report hits = Report::object();
    for (const auto& [kind, name] : EnumNames<RuckleCollisionType>::entries)
        if (kind != RuckleCollisionType::CarDestroyed) hits[std::string(name)] = recorder ? recorder->HitsOfKind(kind) : 0;
    report["hits"] = std::move(hits);
    Report points = Report::object();
    for (const auto& [kind, name] : EnumNames<RuckleCollisionType>::entries)
        points[std::string(name)] = recorder ? recorder->PointsOfKind(kind) : 0;
    report["points_by_kind"] = std::move(points);
    report["kills"] = recorder ? recorder->CarsDestroyed() : 0;
    const CameraSightRecorder* sight = _fight.sight.Get();
    report["camera_blocked"] = sight ? Rounded(sight->BlockedSeconds()) : 0.0;
    Report gadgets = Report::object();
    gadgets["kicks"] = recorder ? recorder->Kicks() : 0;
    gadgets["thrown"] = recorder ? recorder->CarsThrown() : 0;
    gadgets["zone_pushes"] = recorder ? recorder->ZonePushes() : 0;
    const Ref<AntiStuckSystem> stuck = AntiStuckSystem::Current();
    gadgets["unstucks"] = stuck ? stuck->UnstuckCount() : 0;
    gadgets["recoveries"] = stuck ? stuck->RecoveryCount() : 0;
    report["gadgets"] = std::move(gadgets);
    report["standings"] = Standings();
}

} // namespace Crashmoor
