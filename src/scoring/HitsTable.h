#pragma once
// HitsTable: the scoreboard of one round, one per arena, created on first use.
//
// When it first runs it waits for the arena (LevelManager::Current() with LevelLoaded), then
// lists every car in the scene (each CarBehaviourScript, by its driver's LeagueListID: -1
// the player, 0 .. n-1 the league's drivers), joins the fight as a session object and
// listens to the round timer's extra time and the round's end. From creation on it hears the
// damage rules' scoring moments (ScoreEvents): AddHit and OnPersonKilled. From then on:
//   - AddHit credits the striking driver with a hit's score, only while the session runs and
//     only when the striker hit with its front and dealt at least 1 damage (doubled in extra
//     time); the player's such hits also go to the PlayerHitsAccumulator, whose gathered
//     results come out of PlayerHitEvent;
//   - OnPersonKilled credits the killer with CarCollision::KILL_POINTS (doubled in extra
//     time), whenever it is reported; a kill by the player is announced on PlayerHitEvent
//     (always with the base 400) and OnPlayerKillEvent;
//   - Rating, the live ranking (running cars by points, then wrecked ones), is rebuilt at
//     most once a frame, after a scoring hit or a respawn; when the running cars drop to one
//     or none, it ends the round (GameManager::LevelCompleteCall);
//   - the session end sorts the final ranking (by points only) and saves the player's place;
//     SaveRating, called by the round's end (OnSavingEndGameDataEvent), merges the points
//     into the stored standings.
// At equal points the player ranks first; two computer drivers with equal points are equal.
// Participants live as long as the scoreboard; Rating and the final ranking point at them.

#include "damage/CarCollision.h"
#include "damage/CarCollisionResult.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "progress/Person.h"
#include "scoring/PlayerHitsAccumulator.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

#include <map>
#include <memory>
#include <vector>

namespace Crashmoor {

class CarBehaviourScript;

class HitsTable : public Component, public ISessionObject {
public:
    class Participant {
    public:
        Participant(const Crashmoor::Person& person, Ref<CarBehaviourScript> script)
            : Person(person), BehaviourScript(script), IsPlayer(person.IsPlayer) {}
        // Negative when this one ranks above `other`, positive when below, 0 when equal.
        int CompareTo(const Participant& other) const;

        Crashmoor::Person Person;
        Ref<CarBehaviourScript> BehaviourScript;
        bool IsDead = false;
        bool IsPlayer = false;
        int Score = 0;
    };
    using PlayerHitsAccumulator = Crashmoor::PlayerHitsAccumulator;

    // The scoreboard; when there is none, an object "hitsTableInstance" is made with one,
    // under the arena's level settings object when there is an arena.
    static Ref<HitsTable> Instance();

    void AddHit(CarCollision::CarCollisionDetails& details);
    void OnPersonKilled(const Crashmoor::Person& victim, const Crashmoor::Person& killer);
    void OnSessionStart() override;
    void OnSessionEnd() override;
    void EnableExtraTime() { _extraTimeEnabled = true; }
    void CalculateFinalRating();
    const std::vector<Participant*>& GetFinalRating() const { return _finalRating; }
    // Merges the round's points into the stored league standings.
    void SaveRating();

    bool IsReady() const { return _isReady; }
    bool FinalRatingCalculated() const { return _finalRatingCalculated; }
    const std::vector<Participant*>& Rating() const { return _rating; }
    int ParticipantsCount() const { return _participantsCount; }
    int ParticipantsAlive() const { return _participantsAlive; }
    int PlayerFinalPosition() const { return _playerFinalPosition; }
    bool ExtraTimeEnabled() const { return _extraTimeEnabled; }
    bool SessionStarted() const { return _sessionStarted; }
    // The participant of a league list identifier, or null.
    Participant* FindParticipant(int32_t leagueListId) const;
    const PlayerHitsAccumulator& Accumulator() const { return _playerHitsAccumulator; }

    Event<> OnRatingChangedEvent;
    Event<const CarCollisionResult&> PlayerHitEvent;
    Event<const Crashmoor::Person&> OnPlayerKillEvent;
    // Every hit credited to a driver (the striker, its result) and every kill credited to a
    // driver (victim, killer): what the fight's report and statistics count.
    Event<const Crashmoor::Person&, const CarCollisionResult&> OnHitScoredEvent;
    Event<const Crashmoor::Person&, const Crashmoor::Person&> OnKillCreditedEvent;

    // What points count now: TIME_BONUS_CF during extra time, otherwise 1.
    int Multiplier() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine StartRoutine_();
    void ListParticipants();
    void RecalculateRating();

    std::vector<std::unique_ptr<Participant>> _participantsStore;
    std::map<int32_t, Participant*> _participants;
    std::vector<Participant*> _rating;
    std::vector<Participant*> _finalRating;
    std::vector<Participant*> _running, _wrecked; // scratch of one recalculation
    int _participantsCount = 0;
    int _participantsAlive = 0;
    int _playerFinalPosition = 0;
    bool _isReady = false;
    bool _finalRatingCalculated = false;
    bool _recalculationNeeded = false;
    bool _sessionStarted = false;
    bool _extraTimeEnabled = false;
    PlayerHitsAccumulator _playerHitsAccumulator;
    SessionSubscription _sessionSubscription;
    Subscription _roundEndSubscription;
    Subscription _hitShownSubscription;
    Subscription _personKilledSubscription;
    Subscription _extraTimeSubscription;
    Subscription _accumulatorSubscription;
    std::vector<Subscription> _respawnSubscriptions;

    static inline Ref<HitsTable> s_current;
};

} // namespace Crashmoor
