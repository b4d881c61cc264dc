/*
 * Keeps the points of one round and turns them into rankings and saved standings. Scoring events
 * find their participant by league list id and add to its Score; hits and respawns only set a
 * flag, and the next Update rebuilds the live ranking from it. The participant list is filled by a
 * routine that waits for the level, so before that a lookup finds nobody. The ranking lists hold
 * plain pointers into one owning store, so a Score changed in one place is seen through all of
 * them.
 */
#include "scoring/HitsTable.h"

#include "common/GameConstants.h"
#include "damage/ScoreEvents.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/Saves.h"
#include "session/LevelManager.h"
#include "session/LevelSettings.h"
#include "session/RoundTimer.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

// Returns -1 for the better rank, so sorting with "less than" puts the highest score first: 500
// against 300 gives -1. Whether a car is wrecked plays no part here.
int HitsTable::Participant::CompareTo(const Participant& other) const {
    if (Score != other.Score) return Score > other.Score ? -1 : 1;
    if (IsPlayer != other.IsPlayer) return IsPlayer ? -1 : 1;
    return 0;
}

namespace {
bool RanksAbove(const HitsTable::Participant* a, const HitsTable::Participant* b) { return a->CompareTo(*b) < 0; }
} // namespace

// Creates the scoreboard on demand. s_current is set by Awake, not here, and the result is a null
// reference when there is no current world.
Ref<HitsTable> HitsTable::Instance() {
    if (!s_current) {
        if (World* world = World::Current()) {
            GameObject* parent = nullptr;
            if (Ref<LevelManager> level = LevelManager::Current())
                if (LevelSettings* settings = level->CurrentLevelSettings().Get()) parent = &settings->GetGameObject();
            world->CreateObject("hitsTableInstance", parent)->AddComponent<HitsTable>();
        }
    }
    return s_current;
}

void HitsTable::Awake() {
    // A second scoreboard neither replaces the first nor subscribes to the scoring events, so no
    // hit is counted twice.
    if (s_current) return;
    s_current = this;
    // The scoreboard of the round hears the damage rules' scoring moments.
    _hitShownSubscription = ScoreEvents::OnHitShownEvent.Subscribe(
        [this](CarCollision::CarCollisionDetails& details) { AddHit(details); });
    _personKilledSubscription = ScoreEvents::OnPersonKilledEvent.Subscribe(
        [this](const Person& victim, const Person& killer) { OnPersonKilled(victim, killer); });
}

void HitsTable::Start() { StartRoutine(StartRoutine_(), "scoreboard start"); }

Routine HitsTable::StartRoutine_() {
    auto levelLoaded = [] {
        Ref<LevelManager> level = LevelManager::Current();
        return level && level->LevelLoaded();
    };
    co_await WaitUntil(levelLoaded);
    ListParticipants();
}

void HitsTable::ListParticipants() {
    _participantsStore.clear();
    _participants.clear();
    // Replaced together with the participants, so that a repeated listing does not keep the
    // respawn handlers of the former one.
    _respawnSubscriptions.clear();
    const std::vector<CarBehaviourScript*> cars = GetWorld().FindObjectsOfType<CarBehaviourScript>();
    _participantsCount = _participantsAlive = static_cast<int>(cars.size());
    _rating.clear();
    _rating.reserve(cars.size());
    _running.reserve(cars.size());
    _wrecked.reserve(cars.size());
    _finalRating.reserve(cars.size());
    for (CarBehaviourScript* car : cars) {
        auto participant = std::make_unique<Participant>(car->Driver(), Ref<CarBehaviourScript>(car));
        const int32_t id = participant->Person.LeagueListID;
        // emplace leaves an existing entry alone. The second car is still ranked and counted, but
        // FindParticipant cannot reach it.
        if (!_participants.emplace(id, participant.get()).second)
            Log::Warning("two cars share the league list id " + std::to_string(id) + "; only the first one scores");
        _respawnSubscriptions.push_back(car->OnCarRespawnedEvent.Subscribe([this] { _recalculationNeeded = true; }));
        // The raw pointer stays valid when the unique_ptr moves into the store, since the
        // Participant itself does not move.
        _rating.push_back(participant.get());
        _participantsStore.push_back(std::move(participant));
    }
    if (Ref<GameManager> manager = GameManager::Current()) {
        _sessionSubscription = manager->Subscribe(*this);
        // The session may have begun while the routine was still waiting for the level, so its
        // present state is read as well as subscribed to.
        _sessionStarted = manager->SessionStarted();
        _roundEndSubscription = manager->OnSavingEndGameDataEvent.Subscribe([this] { SaveRating(); });
    }
    if (RoundTimer* timer = GetWorld().FindObjectOfType<RoundTimer>())
        _extraTimeSubscription = timer->OnExtraTimeActivatedEvent.Subscribe([this] { EnableExtraTime(); });
    _accumulatorSubscription =
        _playerHitsAccumulator.PlayerHitEvent.Subscribe([this](const CarCollisionResult& r) { PlayerHitEvent.Invoke(r); });
    // Set last: from here on Update also advances the accumulator.
    _isReady = true;
}

HitsTable::Participant* HitsTable::FindParticipant(int32_t leagueListId) const {
    auto it = _participants.find(leagueListId);
    return it == _participants.end() ? nullptr : it->second;
}

int HitsTable::Multiplier() const { return _extraTimeEnabled ? GameConstants::TIME_BONUS_CF : 1; }

void HitsTable::AddHit(CarCollision::CarCollisionDetails& details) {
    if (!_sessionStarted) return;
    CarController* striker = details.OtherCar.Get();
    if (!striker) return;
    const CarCollisionResult& result = details.GetDetailedHit();
    if (result.Damage < 1 || details.OtherHitZone != HitZone::Front) return;
    // The player's hit is gathered before the participant lookup, and without the multiplier:
    // extra time changes the table's points, not what the accumulator announces.
    if (details.HitByPlayer && details.IsSensibleHit) _playerHitsAccumulator.RegisterCollision(details);

    const CarBehaviourScript* script = striker->BehaviourScript().Get();
    static const Person undefined = Person::UndefinedPerson();
    // A striker without its script goes through the same lookup as the undefined person.
    const Person& driver = script ? script->Driver() : undefined;
    Participant* participant = FindParticipant(driver.LeagueListID);
    if (!participant) {
        Log::Info("participant " + driver.Name + " not found");
        return;
    }
    // With a multiplier of 2, a hit worth 50 adds 100 here, while the event below still carries
    // the result with 50.
    participant->Score += result.Score * Multiplier();
    _recalculationNeeded = true;
    OnHitScoredEvent.Invoke(driver, result);
}

void HitsTable::OnPersonKilled(const Crashmoor::Person& victim, const Crashmoor::Person& killer) {
    Participant* participant = FindParticipant(killer.LeagueListID);
    if (!participant) return;
    participant->Score += CarCollision::KILL_POINTS * Multiplier();
    OnKillCreditedEvent.Invoke(victim, killer);
    if (participant->IsPlayer) {
        // Announced directly, not through the accumulator, so a kill is neither delayed nor merged
        // with hits.
        PlayerHitEvent.Invoke(CarCollisionResult(CarCollision::KILL_POINTS, 0, "Car destroyed",
                                                 RuckleCollisionType::CarDestroyed));
        OnPlayerKillEvent.Invoke(victim);
    }
}

void HitsTable::Update() {
    if (_recalculationNeeded) RecalculateRating();
    if (_isReady) _playerHitsAccumulator.Update(Time::DeltaTime());
}

// Splits the cars into running and wrecked, sorts only the running ones and joins the two lists
// again, so a wrecked car stands below every running one whatever its points.
void HitsTable::RecalculateRating() {
    _running.clear();
    _wrecked.clear();
    for (auto it = _rating.rbegin(); it != _rating.rend(); ++it) {
        Participant* p = *it;
        CarBehaviourScript* script = p->BehaviourScript.Get();
        // A car whose script no longer exists counts as wrecked.
        p->IsDead = !script || script->IsDead();
        (p->IsDead ? _wrecked : _running).push_back(p);
    }
    std::sort(_running.begin(), _running.end(), RanksAbove);
    const int running = static_cast<int>(_running.size());
    _rating.clear();
    _rating.insert(_rating.end(), _running.begin(), _running.end());
    _rating.insert(_rating.end(), _wrecked.begin(), _wrecked.end());
    // Cleared before the calls below, so a hit or respawn they cause asks for another rebuild
    // instead of being lost.
    _recalculationNeeded = false;
    // Compares with the last count so that the round's end is requested on a change, not at each
    // rebuild: 2 to 1 calls it, a later rebuild still at 1 does not. A round listed with a single
    // car does not call it while that car keeps running.
    if (running != _participantsAlive) {
        _participantsAlive = running;
        if (running <= 1)
            if (Ref<GameManager> manager = GameManager::Current()) manager->LevelCompleteCall();
    }
    OnRatingChangedEvent.Invoke();
}

void HitsTable::OnSessionStart() { _sessionStarted = true; }

void HitsTable::OnSessionEnd() {
    // Closes AddHit before the final order is taken.
    _sessionStarted = false;
    CalculateFinalRating();
}

void HitsTable::CalculateFinalRating() {
    _finalRating = _rating;
    std::sort(_finalRating.begin(), _finalRating.end(), RanksAbove);
    auto player = std::find_if(_finalRating.begin(), _finalRating.end(), [](const Participant* p) { return p->IsPlayer; });
    if (player != _finalRating.end()) {
        // The position counts from 0 and the saved place from 1: second in the list is position 1,
        // saved as place 2.
        _playerFinalPosition = static_cast<int>(player - _finalRating.begin());
        Saves::SavePlayerPlace(_playerFinalPosition + 1);
    } else {
        Saves::SavePlayerPlace(_playerFinalPosition + 1);
    }
    _finalRatingCalculated = true;
}

void HitsTable::SaveRating() {
    std::vector<RatingPosition> positions;
    if (auto stored = Saves::LoadLeagueRating()) {
        // Each participant's round points go to its stored line (once, should a line repeat);
        // a participant the stored standings lack gets a line of its own, so that no driver's
        // points are lost. Lines of drivers not in this round keep their points.
        positions = std::move(*stored);
        // Ids already paid out. With a stored line of 300 and 50 points this round, the first line
        // becomes 350 and a repeat of the same id stays as it was.
        std::vector<int32_t> credited;
        for (RatingPosition& line : positions) {
            Participant* p = FindParticipant(line.ParticipantID);
            if (!p || std::find(credited.begin(), credited.end(), line.ParticipantID) != credited.end()) continue;
            line = RatingPosition(line.ParticipantID, line.Score + p->Score);
            credited.push_back(line.ParticipantID);
        }
        for (const auto& [id, p] : _participants)
            if (std::find(credited.begin(), credited.end(), id) == credited.end()) positions.emplace_back(id, p->Score);
        SortStandings(positions);
        // The standings hold at most eight lines: drivers not in this round go first, lowest first.
        const size_t maxLines = static_cast<size_t>(GameConstants::MAX_PLAYERS_COUNT);
        // Walks from the end, so an erase does not shift the lines still to be visited. With ten
        // lines, it stops as soon as two absent drivers are gone.
        for (size_t i = positions.size(); i-- > 0 && positions.size() > maxLines;)
            if (!FindParticipant(positions[i].ParticipantID)) positions.erase(positions.begin() + static_cast<long>(i));
        // Reached with too many lines only when those left all belong to drivers of this round;
        // the tail is then cut.
        if (positions.size() > maxLines) positions.resize(maxLines);
    } else {
        // Without stored standings the round's own points become the standings. The final order is
        // made here if the session's end has not made it yet.
        if (!_finalRatingCalculated) CalculateFinalRating();
        for (const Participant* p : _finalRating) positions.emplace_back(p->Person.LeagueListID, p->Score);
    }
    Saves::SaveLeagueRating(positions);
}

void HitsTable::OnDestroy() {
    // Only the registered scoreboard clears the reference, so destroying a surplus one leaves the
    // active one in place.
    if (s_current == this) s_current.Reset();
}

} // namespace Crashmoor
