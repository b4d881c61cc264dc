// The round's scoreboard: who scores a hit, kills and extra time, the gathered player hits,
// the live and final rankings, the end of the round by the last car, and the standings.
#include "damage/FightKit.h"
#include "platform/core/Log.h"
#include "progress/Saves.h"
#include "session/RoundTimer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

class ScoreboardTest : public FightTest {
protected:
    // The striker's nose into the receiver's left flank at right angles (`force` 2700 deals
    // 100 damage: a T-bone of 800 points while the receiver survives).
    void TBone(CarController& striker, CarController& receiver, float force = 2700.0f) {
        Place(striker, receiver, {-3.0f, 0.0f, 0.0f}, 90.0f);
        auto c = CarTouch(receiver, striker, BodyPoint(receiver, {-1.0f, 0.0f, 0.0f}), force);
        Report(receiver, c.collision);
    }
    // The striker's flank against the receiver's nose: its own front never touched.
    void FlankOnNose(CarController& striker, CarController& receiver) {
        Place(striker, receiver, {0.0f, 0.0f, 3.0f}, 90.0f);
        auto c = CarTouch(receiver, striker, BodyPoint(receiver, {0.0f, 0.0f, 2.0f}), 30000.0f);
        Report(receiver, c.collision);
    }
    void Wreck(CarController& car) { HPModule::Of(car)->Damage(nullptr, 10000.0f); }
    // Asks for a new ranking, as a respawn does.
    void Recalculate() {
        for (auto* p : Table()->Rating())
            if (CarBehaviourScript* s = p->BehaviourScript.Get()) {
                s->OnCarRespawnedEvent.Invoke();
                break;
            }
        Frames(1);
    }
    int Points(int id) { return Table()->FindParticipant(id)->Score; }
    std::vector<int> RatingIds(const std::vector<HitsTable::Participant*>& rating) {
        std::vector<int> ids;
        for (auto* p : rating) ids.push_back(p->Person.LeagueListID);
        return ids;
    }
};

TEST_F(ScoreboardTest, ListsEveryCarOnceTheArenaIsThere) {
    AddEightCars();
    Ref<HitsTable> table = Table();
    EXPECT_FALSE(table->IsReady());
    StartFight();
    EXPECT_TRUE(table->IsReady());
    EXPECT_EQ(table->ParticipantsCount(), 8);
    EXPECT_EQ(table->ParticipantsAlive(), 8);
    EXPECT_EQ(table->Rating().size(), 8u);
    EXPECT_TRUE(table->FindParticipant(Person::PLAYER_LIST_ID)->IsPlayer);
    EXPECT_FALSE(table->FindParticipant(6)->IsPlayer);
    EXPECT_EQ(table->FindParticipant(7), nullptr);
    EXPECT_TRUE(table->SessionStarted());
}

TEST_F(ScoreboardTest, OnlyAFrontThatStruckScoresAndOnlyWhileTheRoundRuns) {
    AddEightCars();
    Table();
    Frames(2);
    TBone(*cars[1], *cars[2]); // before the start
    EXPECT_EQ(Points(0), 0);
    manager->ChangeGameState(GameState::Game);
    TBone(*cars[1], *cars[2]);
    EXPECT_EQ(Points(0), 800);
    FlankOnNose(*cars[3], *cars[4]); // a heavy hit, but bot 2 struck with its flank
    EXPECT_EQ(Points(2), 0);
    EXPECT_LT(HPModule::Of(*cars[4])->HP(), 500.0f);
    manager->ChangeGameState(GameState::Complete);
    TBone(*cars[1], *cars[2]);
    EXPECT_EQ(Points(0), 800);
}

TEST_F(ScoreboardTest, AStrikerThatIsNoParticipantIsLoggedAndGetsNothing) {
    AddEightCars();
    StartFight();
    CarController* stranger = AddCar(Bot(42), {0.0f, 0.0f, 50.0f});
    LogCapture log;
    TBone(*stranger, *cars[1]);
    EXPECT_TRUE(log.Contains("participant Bot42 not found"));
    for (auto* p : Table()->Rating()) EXPECT_EQ(p->Score, 0);
}

TEST_F(ScoreboardTest, ExtraTimeDoublesHitsAndKillsButThePlayersKillResultSaysFourHundred) {
    AddEightCars();
    StartFight();
    std::vector<CarCollisionResult> results;
    Subscription s = Table()->PlayerHitEvent.Subscribe([&](const CarCollisionResult& r) { results.push_back(r); });
    Table()->EnableExtraTime();
    TBone(*cars[1], *cars[2]);
    EXPECT_EQ(Points(0), 1600);
    HPModule::Of(*cars[3])->Damage(cars[1], 1000.0f);
    EXPECT_EQ(Points(0), 2400);
    HPModule::Of(*cars[4])->Damage(cars[0], 1000.0f); // the player's kill
    EXPECT_EQ(Points(Person::PLAYER_LIST_ID), 800);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Score, 400);
}

TEST_F(ScoreboardTest, TheRoundTimersExtraTimeReachesTheScoreboardAndStaysOn) {
    auto* timer = manager->GetGameObject().AddComponent<RoundTimer>();
    AddEightCars();
    StartFight();
    EXPECT_FALSE(Table()->ExtraTimeEnabled());
    timer->TEST_EnableExtraTime();
    EXPECT_TRUE(Table()->ExtraTimeEnabled());
    manager->LevelCompleteCall();
    EXPECT_TRUE(Table()->ExtraTimeEnabled());
    Table()->OnPersonKilled(Bot(1), Bot(2));
    EXPECT_EQ(Points(2), 800);
}

TEST_F(ScoreboardTest, KillsCountEvenOutsideTheRound) {
    AddEightCars();
    Table();
    Frames(2);
    // The car itself can only be killed in a running round; the scoreboard counts what it is told.
    Table()->OnPersonKilled(Bot(3), Bot(5));
    EXPECT_EQ(Points(5), 400);
    Table()->OnPersonKilled(Bot(3), Bot(77)); // no such participant: ignored
}

// Hits on one opponent at 0, 0.1 and 0.2 s come out as one result at the first look (every
// 0.0625 s) at or after 0.75 s: 0.25 s for the first hit and 0.25 s for each further one.
TEST_F(ScoreboardTest, ThePlayersHitsOnOneOpponentComeOutOnce) {
    AddEightCars();
    StartFight();
    std::vector<std::pair<double, CarCollisionResult>> results;
    Subscription s = Table()->PlayerHitEvent.Subscribe([&](const CarCollisionResult& r) { results.emplace_back(Time::Now(), r); });
    const double start = Time::Now();
    TBone(*cars[0], *cars[1], 1350.0f); // 50 damage (a tenth): a T-bone of 800
    Frames(6);                          // 0.1 s
    Place(*cars[0], *cars[1], {0.0f, 0.0f, -5.0f}, 0.0f); // then into its tail: a shunt of 100 damage
    Report(*cars[1], CarTouch(*cars[1], *cars[0], BodyPoint(*cars[1], {0.0f, 0.0f, -2.0f}), 13500.0f).collision);
    Frames(6); // 0.2 s
    TBone(*cars[0], *cars[1], 270.0f); // 10 damage: a later T-bone of 400
    Frames(60);
    ASSERT_EQ(results.size(), 1u);
    const double at = results[0].first - start;
    EXPECT_GE(at, 0.75 - 1e-6);
    EXPECT_LT(at, 0.75 + PlayerHitsAccumulator::UPDATE_TIME + FRAME);
    const CarCollisionResult& r = results[0].second;
    EXPECT_EQ(r.RuckleCollisionType, RuckleCollisionType::TBone); // ranks above the shunt between
    EXPECT_EQ(r.Score, 400);                                       // the later T-bone's score
    EXPECT_EQ(r.Damage, 50 + 100 + 10);
    EXPECT_NE(r.Splash.find("T-Bone!"), std::string::npos); // 160 of 500 is a "Nice" band text
}

TEST_F(ScoreboardTest, HitsOnTwoOpponentsComeOutSeparately) {
    AddEightCars();
    StartFight();
    std::vector<double> times;
    Subscription s = Table()->PlayerHitEvent.Subscribe([&](const CarCollisionResult&) { times.push_back(Time::Now()); });
    const double start = Time::Now();
    TBone(*cars[0], *cars[1]);
    Frames(12); // 0.2 s
    TBone(*cars[0], *cars[2]);
    Frames(60);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_LT(times[0] - start, 0.25 + PlayerHitsAccumulator::UPDATE_TIME + FRAME);
    EXPECT_GE(times[1] - start, 0.45 - 1e-6);
    // Hits by bots never reach the player's announcements.
    TBone(*cars[3], *cars[4]);
    Frames(60);
    EXPECT_EQ(times.size(), 2u);
}

TEST_F(ScoreboardTest, RankingPutsRunningCarsFirstByPointsAndThePlayerFirstAtEqualPoints) {
    AddEightCars();
    StartFight();
    Table()->FindParticipant(3)->Score = 200;
    Table()->FindParticipant(Person::PLAYER_LIST_ID)->Score = 200;
    Table()->FindParticipant(1)->Score = 300;
    Table()->FindParticipant(5)->Score = 900;
    Wreck(*cars[6]); // bot 5, the best, is wrecked
    int changes = 0;
    Subscription s = Table()->OnRatingChangedEvent.Subscribe([&] { ++changes; });
    Recalculate();
    EXPECT_EQ(changes, 1);
    const std::vector<int> live = RatingIds(Table()->Rating());
    ASSERT_EQ(live.size(), 8u);
    EXPECT_EQ(std::vector<int>(live.begin(), live.begin() + 3), (std::vector<int>{1, -1, 3}));
    EXPECT_EQ(live.back(), 5);
    EXPECT_TRUE(Table()->FindParticipant(5)->IsDead);
    EXPECT_EQ(Table()->ParticipantsAlive(), 7);

    // The final ranking is by points only, wrecked or not.
    manager->LevelCompleteCall();
    ASSERT_TRUE(Table()->FinalRatingCalculated());
    const std::vector<int> final = RatingIds(Table()->GetFinalRating());
    EXPECT_EQ(std::vector<int>(final.begin(), final.begin() + 4), (std::vector<int>{5, 1, -1, 3}));
    EXPECT_EQ(Table()->PlayerFinalPosition(), 2);
    int place = 0;
    EXPECT_FALSE(Saves::IsPlayerRewardClaimed(place));
    EXPECT_EQ(place, 3);
}

TEST_F(ScoreboardTest, SixWreckedOfEightPlayOnAndTheSeventhEndsTheRound) {
    AddEightCars();
    StartFight();
    for (int i = 2; i < 8; ++i) Wreck(*cars[i]);
    Recalculate();
    EXPECT_EQ(Table()->ParticipantsAlive(), 2);
    EXPECT_EQ(manager->GameState(), GameState::Game);
    Wreck(*cars[1]);
    Recalculate();
    EXPECT_EQ(Table()->ParticipantsAlive(), 1);
    EXPECT_EQ(manager->GameState(), GameState::Complete);
    EXPECT_TRUE(Table()->FinalRatingCalculated());
    EXPECT_TRUE(Saves::LoadLeagueRating().has_value());
}

class StandingsTest : public ScoreboardTest {
protected:
    // A new round in a fresh arena with the same saves.
    void NewRound() {
        cars.clear();
        world.reset(); // the old arena goes first: the new world becomes the current one
        world = std::make_unique<World>();
        world->GetOrCreateSystem<InputSystem>();
        manager = SpawnManager(false);
        Spawn(R"({ "name": "Arena", "components": [ { "type": "FloorLevelLoader" },
                   { "type": "LevelManager", "fields": { "_levelLoader": { "ref": "#FloorLevelLoader" } } } ] })");
        AddEightCars();
        StartFight();
    }
    std::vector<RatingPosition> Stored() { return Saves::LoadLeagueRating().value_or(std::vector<RatingPosition>{}); }
};

TEST_F(StandingsTest, TheFirstRoundWritesItsRankingAndTheNextOneAddsToIt) {
    AddEightCars();
    StartFight();
    Table()->FindParticipant(2)->Score = 400;
    Table()->FindParticipant(Person::PLAYER_LIST_ID)->Score = 400;
    Table()->FindParticipant(0)->Score = 100;
    manager->LevelCompleteCall();
    std::vector<RatingPosition> first = Stored();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], RatingPosition(-1, 400)); // the player first at equal points
    EXPECT_EQ(first[1], RatingPosition(2, 400));
    EXPECT_EQ(first[2], RatingPosition(0, 100));

    NewRound();
    Table()->FindParticipant(0)->Score = 350;
    Table()->FindParticipant(2)->Score = 50;
    manager->LevelCompleteCall();
    std::vector<RatingPosition> second = Stored();
    ASSERT_EQ(second.size(), 8u);
    // Two computer drivers at equal points may come in either order.
    EXPECT_EQ(std::min(second[0].ParticipantID, second[1].ParticipantID), 0);
    EXPECT_EQ(std::max(second[0].ParticipantID, second[1].ParticipantID), 2);
    EXPECT_EQ(second[0].Score, 450);
    EXPECT_EQ(second[1].Score, 450);
    EXPECT_EQ(second[2], RatingPosition(-1, 400));
    EXPECT_EQ(Saves::GetPlayerLeagueResult().place, 3);
}

// Stored standings that miss a driver of this round give it a line; a stored driver who is
// not in this round keeps its points while there is room, and is the first to go when the
// standings would hold more than eight lines.
TEST_F(StandingsTest, StandingsThatDoNotMatchTheRoundLoseNobodysPoints) {
    const std::vector<RatingPosition> stored{{-1, 100}, {0, 50}, {9, 70}};
    Saves::SaveLeagueRating(stored);
    AddEightCars();
    StartFight();
    Table()->FindParticipant(Person::PLAYER_LIST_ID)->Score = 10;
    Table()->FindParticipant(1)->Score = 300;
    manager->LevelCompleteCall();
    const std::vector<RatingPosition> merged = Stored();
    ASSERT_EQ(merged.size(), 8u);
    EXPECT_EQ(merged[0], RatingPosition(1, 300));
    EXPECT_EQ(merged[1], RatingPosition(-1, 110));
    EXPECT_EQ(merged[2], RatingPosition(0, 50));
    for (const auto& line : merged) EXPECT_NE(line.ParticipantID, 9);
}

TEST_F(StandingsTest, AStrangerInShortStandingsKeepsItsPoints) {
    const std::vector<RatingPosition> stored{{-1, 100}, {9, 70}};
    Saves::SaveLeagueRating(stored);
    Table();
    AddCar(Person::CreatePlayerPerson(), {0.0f, 0.0f, 0.0f});
    AddCar(Bot(0), {10.0f, 0.0f, 0.0f});
    StartFight();
    Table()->FindParticipant(0)->Score = 80;
    manager->LevelCompleteCall();
    EXPECT_EQ(Stored(), (std::vector<RatingPosition>{{-1, 100}, {0, 80}, {9, 70}}));
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

// Rebuilding the ranking every frame and the accumulator's looks cost no heap allocation.
TEST_F(ScoreboardTest, RankingFramesAllocateNothing) {
    AddEightCars();
    StartFight();
    Table()->FindParticipant(2)->Score = 300;
    Wreck(*cars[5]);
    CarBehaviourScript* script = cars[1]->BehaviourScript().Get();
    for (int i = 0; i < 30; ++i) {
        script->OnCarRespawnedEvent.Invoke();
        Table()->Update();
        Frames(1);
    }
    AllocationScope scope;
    for (int i = 0; i < 120; ++i) {
        script->OnCarRespawnedEvent.Invoke();
        Table()->Update();
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(Table()->Rating().front()->Person.LeagueListID, 2);
}

} // namespace
} // namespace Crashmoor::Testing
