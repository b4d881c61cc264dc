/*
 * Plays one whole fight without a picture and returns its result as a line of JSON. PlayFight
 * opens the menu, starts the fight, steps the world in fixed frames until the game manager reports
 * Complete, then copies the scoreboard, the recorder's counts and the saves into the report before
 * it leaves the finish screen. The world is made current first, ahead of the static lookups of
 * menu, manager and container. A fight that cannot start, does not end in time or whose finish
 * screen stays open gives an empty string.
 */
#include "launcher/HeadlessFights.h"

#include "common/GameConstants.h"
#include "damage/RuckleCollisionType.h"
#include "drivers/Autopilot.h"
#include "launcher/BetweenFights.h"
#include "launcher/FightRecorder.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/core/EnumNames.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "progress/HitsTable.h"
#include "progress/Saves.h"
#include "session/GameManager.h"
#include "session/GameSessionContainer.h"
#include "session/RoundTimer.h"
#include "vehicle/CarBehaviourScript.h"

#include <nlohmann/json.hpp>

namespace Crashmoor {
namespace {

using Report = nlohmann::ordered_json;

// With no stored rating this is an empty array rather than null, because the list is created as an
// array before the saves are read.
Report Standings() {
    Report list = Report::array();
    if (const auto stored = Saves::LoadLeagueRating())
        for (const RatingPosition& p : *stored) list.push_back(Report::array({p.ParticipantID, p.Score}));
    return list;
}

std::string CarName(const HitsTable::Participant& p) {
    const CarBehaviourScript* driver = p.BehaviourScript.Get();
    return driver ? EnumName(driver->DrivenCarType()) : "Undefined";
}

} // namespace

// The step is a constant, not measured time, so the course of a fight does not depend on how fast
// the machine runs it.
void HeadlessFights::RunFrame() { _world.RunFrame(FRAME_TIME); }

std::string HeadlessFights::PlayFight(int fight, uint64_t seed) {
    _world.MakeCurrent();
    // The menu opens once; on the very first launch it starts the first fight by itself.
    Random::InitState(seed);
    if (!BetweenFights::OpenMenu(_world)) return {};
    // Read straight after the menu opens: if the menu has already started the fight, Play must not
    // be pressed a second time.
    const bool startedByMenu = BetweenFights::FightRunning();
    const auto league = Saves::GetCurrentLeague();
    Ref<GameSessionContainer> container = GameSessionContainer::Instance();
    if (!league || !container) return {};

    Report report;
    report["fight"] = fight;
    report["seed"] = seed;
    report["league"] = Saves::LoadCurrentLeagueNumber();
    report["league_name"] = league->LeagueName();
    report["stage"] = Saves::LoadRoundIndex();
    report["arena"] = EnumName(league->ArenaType());
    const int coinsBefore = Saves::LoadCoins();

    if (!startedByMenu) {
        // Opening the menu may have drawn random numbers, so the generator goes back to the seed
        // and the fight starts from the same state either way.
        Random::InitState(seed);
        BetweenFights::PressPlay();
    }
    GameObject* session = container->GameSessionObject().Get();
    Ref<GameManager> manager = GameManager::Current();
    if (!session || !manager) {
        Log::Error("headless fight " + std::to_string(fight) + ": the session could not start");
        return {};
    }
    // The fight's HUD reads the scoreboard from the start; headless, the runner does.
    HitsTable::Instance();
    // Attached before the starting press, so the recorder is in place when play begins.
    Ref<FightRecorder> recorder = session->AddComponent<FightRecorder>();
    session->AddComponent<Autopilot>();
    // The first press starts the fight, as a player's first touch does.
    _input.PressPointer({1.0f, 1.0f});
    _input.ReleasePointer();

    const double limit = _world.GetClock().time + MAX_FIGHT_SECONDS;
    while (manager && manager->GameState() != GameState::Complete && _world.GetClock().time < limit) RunFrame();
    if (!manager || manager->GameState() != GameState::Complete) {
        Log::Error("headless fight " + std::to_string(fight) + " did not end");
        container->StopGameSession(true);
        RunFrame();
        return {};
    }
    const Ref<RoundTimer> timer = session->GetComponent<RoundTimer>();
    // Session seconds: what the round clock counted.
    const double duration = timer ? GameConstants::ROUND_TIME - double(timer->Timer()) : 0.0;
    // The timer holds the seconds left: with a round of 80 s and 12.5 s left the duration is 67.5.
    // Rounding is to whole milliseconds, so 67.49951 is written as 67.5.
    report["duration"] = std::round(duration * 1000.0) / 1000.0;
    report["ended_by"] = timer && timer->Timer() <= 0.0f ? "timer" : "last_car";

    Ref<HitsTable> table = HitsTable::Instance();
    Report participants = Report::array();
    if (table) {
        for (const HitsTable::Participant* participant : table->GetFinalRating()) {
            const HitsTable::Participant& p = *participant;
            Report line;
            line["id"] = p.Person.LeagueListID;
            line["name"] = p.Person.Name;
            line["car"] = CarName(p);
            line["points"] = p.Score;
            line["kills"] = recorder ? recorder->Kills(p.Person.LeagueListID) : 0;
            line["deaths"] = recorder ? recorder->Deaths(p.Person.LeagueListID) : 0;
            participants.push_back(std::move(line));
        }
    }
    report["participants"] = std::move(participants);
    // The table's position counts from 0, so a winner's 0 becomes place 1; place 0 is left to mean
    // that there was no table.
    const int place = table ? table->PlayerFinalPosition() + 1 : 0;
    report["player_place"] = place;
    Report hits = Report::object();
    // Walking the enum's names gives each kind an entry even when its count is 0. Destroyed cars
    // are left out here and reported as kills.
    for (const auto& [kind, name] : EnumNames<RuckleCollisionType>::entries)
        if (kind != RuckleCollisionType::CarDestroyed) hits[std::string(name)] = recorder ? recorder->HitsOfKind(kind) : 0;
    report["hits"] = std::move(hits);
    report["kills"] = recorder ? recorder->CarsDestroyed() : 0;
    report["standings"] = Standings();

    // Called after the fight's results are in the report, since it closes the fight. It gets
    // RunFrame as a callback to let time pass, and coins_after is read once it has returned.
    const BetweenFights::Finish finish = BetweenFights::LeaveFinishScreen([this] { RunFrame(); }, FRAME_TIME);
    if (!finish.closed) {
        Log::Error("headless fight " + std::to_string(fight) + ": the finish screen did not close");
        if (Ref<GameSessionContainer> c = GameSessionContainer::Instance()) c->StopGameSession(true);
        RunFrame();
        return {};
    }
    report["league_completed"] = finish.leagueCompleted;
    report["coins_before"] = coinsBefore;
    report["coins_after"] = Saves::LoadCoins();
    return report.dump();
}

} // namespace Crashmoor
