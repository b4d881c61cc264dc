/*
 * Keeps the player's progress and settings in PlayerPrefs and checks many of the values as they
 * are read. A value out of range is logged, replaced in the store and returned repaired, so the
 * next read finds a valid one. Between calls, one in-memory state holds the current league, the
 * player's standings line and the number of authored leagues. Saving or loading standings
 * refreshes that line, and leaving a league clears the standings, stores the next league number
 * and sets the stage back to zero.
 */
#include "progress/Saves.h"

#include "analytics/AnalyticsManager.h"
#include "common/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LeagueRatingText.h"
#include "progress/LeagueSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

namespace Crashmoor {
namespace {

// What is remembered between calls. A default-constructed value means nothing is cached yet, and
// the functions below fill each member when it is first needed.
struct SavesState {
    std::unique_ptr<Saves::PlayerResultHandler> handler;
    std::unique_ptr<Saves::CachedLeagueSettings> league;
    std::optional<std::string> lastBadRating; // the bad standings text last logged, so it is logged once
    std::set<std::string> warned;             // "key=value" of out-of-range values already logged
    std::optional<int> authoredLeagues;       // counted on first need
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialization.
SavesState& State() {
    static SavesState state;
    return state;
}

constexpr int DEFAULT_BOUGHT_CAR_MASK = 1 << static_cast<int>(GameConstants::DefaultPlayerCar);

// Stored counters never wrap: a sum past either end stops at that end.
int SaturatingAdd(int a, int b) {
    // Signed overflow is undefined in C++, so the builtin tests for it. A sum overflows only when
    // both operands have the same sign, so the sign of b tells which end was passed: the highest
    // int plus 1 stays the highest int.
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int SaturatingSubtract(int a, int b) {
    // Here a negative b pushes the result upwards, so the ends are chosen the other way round from
    // SaturatingAdd: 5 minus the lowest int stops at the highest int.
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A stored value the game could not have written: said once per key and value; the caller
// then writes the nearest value the game does write in its place.
void WarnOutOfRange(std::string_view key, const std::string& shown, const std::string& used) {
    std::string note = std::string(key) + "=" + shown;
    // The insert fails when this key and value were logged before. A different bad value under the
    // same key is logged again.
    if (!State().warned.insert(note).second) return;
    Log::Warning("stored " + std::string(key) + " holds " + shown + ", which this game never writes; repaired to " +
                 used);
}

// `stored` read under `key` is out of range: warned, `repaired` written in its place, returned.
int RepairedInt(std::string_view key, int stored, int repaired) {
    // Logged before the write, which destroys the only stored copy of the old value.
    WarnOutOfRange(key, std::to_string(stored), std::to_string(repaired));
    PlayerPrefs::SetInt(key, repaired);
    return repaired;
}

// The int under `key` (`defaultValue` when absent), kept within [least, most].
int CheckedInt(std::string_view key, int defaultValue, int least, int most) {
    // A stored -5 with a least of 0 is rewritten as 0 and returned as 0. The default must lie
    // within the range itself, or an absent key would be reported and written as a repair.
    const int v = PlayerPrefs::GetInt(key, defaultValue);
    if (v >= least && v <= most) return v;
    return RepairedInt(key, v, std::clamp(v, least, most));
}

// A one-shot flag: the game writes 0 and 1 only. Another value is repaired to the one it
// already reads as (`otherMeaning`: how the game reads any value but its default).
int CheckedFlag(std::string_view key, int defaultValue, int otherMeaning) {
    // The caller passes the meaning because flags differ: a stored 7 becomes 1 for the tutorial,
    // where any non-zero value means completed, but 0 for the first reward, where only 1 grants
    // it.
    const int v = PlayerPrefs::GetInt(key, defaultValue);
    if (v == 0 || v == 1) return v;
    return RepairedInt(key, v, otherMeaning);
}

// How many authored leagues there are: League_0, League_1, ... up to the first missing one.
int AuthoredLeaguesCount() {
    // An empty optional means not counted yet, which differs from a count of zero. With three
    // authored leagues the loop loads 0, 1 and 2, fails on 3 and leaves 3. The result is kept
    // until TEST_ResetCaches.
    auto& count = State().authoredLeagues;
    if (!count) {
        count = 0;
        while (*count < LeagueSettings::MAX_AUTHORED_LEAGUES && LeagueSettings::LoadLeague(*count)) ++*count;
    }
    return *count;
}

// The league the game writes nearest to `x`: 0 .. N - 1 for the N authored leagues, then the
// generated ones from -N (after the last authored league, N - 1) down to
// LeagueSettings::LOWEST_LEAGUE. Ties go to the authored league.
int NearestLeague(int x, int authored) {
    // Needs at least one authored league, or the upper clamp would be -1. With three, the first
    // generated league is -3: 7 becomes 2, and -5 stays as it is.
    const int firstGenerated = -authored;
    if (x >= 0) return std::min(x, authored - 1);
    if (x < LeagueSettings::LOWEST_LEAGUE) return LeagueSettings::LOWEST_LEAGUE;
    if (x <= firstGenerated) return x;
    // Only numbers between the first generated league and 0 get here, and the distances to both
    // ends are compared. With three authored leagues, -1 is 1 from 0 and 2 from -3, so it becomes
    // 0, while -2 becomes -3. With four, -2 is a tie and becomes 0.
    return -static_cast<int64_t>(x) <= static_cast<int64_t>(x) - firstGenerated ? 0 : firstGenerated;
}

// The bits of a set of one of the game's enumerations, `E` value v being bit v.
template <class E>
uint32_t NamedBits() {
    // Values from 32 up have no place in a 32-bit mask and are left out.
    uint32_t bits = 0;
    for (const auto& [value, name] : EnumNames<E>::entries)
        if (static_cast<int>(value) < 32) bits |= 1u << static_cast<int>(value);
    return bits;
}

std::string Shown(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    std::ostringstream out;
    out << v;
    return out.str();
}

// A float setting: the stored value when it is finite, else the default (written in its place).
float CheckedFloat(std::string_view key, float defaultValue) {
    // No range is applied, so a finite number passes however large it is; only NaN and the
    // infinities are replaced.
    const float v = PlayerPrefs::GetFloat(key, defaultValue);
    if (std::isfinite(v)) return v;
    WarnOutOfRange(key, Shown(v), Shown(defaultValue));
    PlayerPrefs::SetFloat(key, defaultValue);
    return defaultValue;
}

} // namespace

void Saves::PlayerResultHandler::Define(int place, int score, int participantsCount) {
    _result = Crashmoor::PlayerResult(place, score, participantsCount);
    _isDefined = true;
}

// The index comes from the checked loader, so it is the repaired number that GetCurrentLeague
// compares with later. The settings may be null when no such league exists.
void Saves::CachedLeagueSettings::Reload() {
    LeagueIndex = Saves::LoadCurrentLeagueNumber();
    CachedSettings = LeagueSettings::LoadLeague(LeagueIndex);
}

// Created on first use. The reference holds until TEST_ResetCaches destroys the handler.
Saves::PlayerResultHandler& Saves::ResultHandler() {
    auto& h = State().handler;
    if (!h) h = std::make_unique<PlayerResultHandler>();
    return *h;
}

Saves::CachedLeagueSettings& Saves::LeagueCache() {
    auto& c = State().league;
    if (!c) c = std::make_unique<CachedLeagueSettings>();
    return *c;
}

// The last generated league is kept by LeagueSettings, outside State, so it needs its own reset.
// Stored preferences are not touched.
void Saves::TEST_ResetCaches() {
    State() = SavesState{};
    LeagueSettings::TEST_ClearGeneratedLeagueCache();
}

// Kept apart from State, so TEST_ResetCaches does not drop its subscribers.
Event<int>& Saves::OnCoinsCountChanged() {
    static Event<int> event;
    return event;
}

// Coins.

int Saves::LoadCoins() { return CheckedInt(PLAYER_COINS_KEY, 0, 0, std::numeric_limits<int>::max()); }

// A balance equal to the price is enough: 50 coins spend 50 and leave 0. On failure nothing is
// written and no event is raised. The subtraction could only overflow for a negative x, which
// raises the balance.
bool Saves::TrySpendCoins(int x) {
    const int balance = LoadCoins();
    if (balance < x) return false;
    const int left = SaturatingSubtract(balance, x);
    PlayerPrefs::SetInt(PLAYER_COINS_KEY, left);
    OnCoinsCountChanged().Invoke(left);
    return true;
}

void Saves::AddCoins(int x) {
    // A negative x takes coins away but stops at zero: 30 coins and -50 give 0. The balance is
    // stored before the event, so a listener that loads it sees the new amount.
    const int balance = std::max(SaturatingAdd(LoadCoins(), x), 0);
    PlayerPrefs::SetInt(PLAYER_COINS_KEY, balance);
    OnCoinsCountChanged().Invoke(balance);
}

void Saves::AddSuicideReward() { AddCoins(GameConstants::SUICIDE_REWARD); }

// League and stage.

int Saves::LoadCurrentLeagueNumber() {
    const int stored = PlayerPrefs::GetInt(LEAGUE_KEY, 0);
    // NearestLeague cannot work with a count of zero, so that case returns the stored number
    // unchecked. Otherwise, with three authored leagues, a stored 9 is rewritten as 2.
    const int authored = AuthoredLeaguesCount();
    if (authored == 0) return stored; // no league data at all: the content check says so
    const int nearest = NearestLeague(stored, authored);
    return nearest == stored ? stored : RepairedInt(LEAGUE_KEY, stored, nearest);
}
// Written as given; the range is checked on the next load.
void Saves::SaveCurrentLeagueNumber(int x) { PlayerPrefs::SetInt(LEAGUE_KEY, x); }

std::shared_ptr<ILeagueDataContainer> Saves::GetCurrentLeague() {
    CachedLeagueSettings& cache = LeagueCache();
    // The number is read from the store on each call, so a league change is noticed without anyone
    // clearing the cache. The result can be null when the league has no asset.
    if (LoadCurrentLeagueNumber() != cache.LeagueIndex) cache.Reload();
    return cache.CachedSettings;
}

int Saves::LoadRoundIndex() {
    const auto league = GetCurrentLeague();
    // The round count itself is a valid stage: in a league of three rounds the stage runs from 0
    // to 3, and 3 means that all rounds are done.
    return CheckedInt(LEAGUE_STAGE_KEY, 0, 0, league ? league->RoundsCount() : std::numeric_limits<int>::max());
}

// Milestones go by the stage before the step, so stage 0 in league 0 marks the first round as
// completed. In a league of three rounds, 2 becomes 3 and a further call leaves it at 3.
void Saves::IncreaseLeagueStage() {
    const auto league = GetCurrentLeague();
    const int stage = LoadRoundIndex();
    if (LoadCurrentLeagueNumber() == 0) {
        if (stage == 0) SetMilestoneAchieved(Milestone::FirstRoundCompleted);
        if (stage == 1) SetMilestoneAchieved(Milestone::SecondRoundCompleted);
        if (stage == 2) SetMilestoneAchieved(Milestone::ThirdRoundCompleted);
    }
    // Without league data there is no round count to stop at; the stage just advances.
    const int next = league ? std::min(SaturatingAdd(stage, 1), league->RoundsCount()) : SaturatingAdd(stage, 1);
    PlayerPrefs::SetInt(LEAGUE_STAGE_KEY, next);
}

void Saves::ClearLeagueStage() { PlayerPrefs::SetInt(LEAGUE_STAGE_KEY, 0); }

void Saves::IncreaseLeagueIndex() {
    // Also forgets the player's cached line, so the next league does not start with the old place.
    ClearLeagueRating();
    int a = LoadCurrentLeagueNumber();
    if (a < 0) {
        // The name must come from the league being left, so it is taken before the number moves.
        // The base name itself is the preference key that GenerateLeagueName reads through
        // LoadCompletedLeaguesCount.
        const std::string base = LeagueSettings::GenerateLeagueBaseName(a);
        PlayerPrefs::SetInt(base, SaturatingAdd(LoadCompletedLeaguesCount(base), 1));
        // Generated leagues count downwards, so -4 leads to -5, and LOWEST_LEAGUE leads to itself.
        a = std::max(SaturatingSubtract(a, 1), LeagueSettings::LOWEST_LEAGUE);
    } else {
        if (a == 0) SetMilestoneAchieved(Milestone::FirstLeagueCompleted);
        if (a == 1) SetMilestoneAchieved(Milestone::SecondLeagueCompleted);
        if (a == 2) SetMilestoneAchieved(Milestone::ThirdLeagueCompleted);
        const auto league = LeagueSettings::LoadLeague(a);
        // Without a next league the number turns negative: leaving league 2 gives -2 - 1 = -3, the
        // same first generated league that NearestLeague works out from three authored ones. A
        // league that fails to load takes this way too.
        a = (league && league->NextLeague()) ? SaturatingAdd(a, 1) : -a - 1;
    }
    SaveCurrentLeagueNumber(a);
    ClearLeagueStage();
    // Reported after the new number and the cleared stage are stored.
    AnalyticsManager::OnLeagueCompleted();
}

// Standings.

void Saves::SaveLeagueRating(std::span<const RatingPosition> data) {
    const int count = static_cast<int>(data.size());
    for (int i = 0; i < count; ++i)
        if (data[static_cast<size_t>(i)].ParticipantID == RatingPosition::PLAYER_ID)
            ResultHandler().Define(i + 1, data[static_cast<size_t>(i)].Score, count);
    PlayerPrefs::SetString(LEAGUE_RATING_KEY, LeagueRatingText::Write(data));
}

// Gives nothing both when no standings are stored and when the text cannot be read. Unreadable
// text stays in the store, and comparing it with the last bad text keeps repeated loads from
// logging it again.
std::optional<std::vector<RatingPosition>> Saves::LoadLeagueRating() {
    if (!PlayerPrefs::HasKey(LEAGUE_RATING_KEY)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(LEAGUE_RATING_KEY);
    std::string problem;
    auto positions = LeagueRatingText::Read(text, &problem);
    if (!positions) {
        if (State().lastBadRating != text) {
            State().lastBadRating = text;
            Log::Warning("stored league standings \"" + Log::Printable(text.substr(0, 64)) + (text.size() > 64 ? "..." : "") +
                         "\" are unreadable (" + problem + "); playing on as if none were stored");
        }
        return std::nullopt;
    }
    // The repaired text is written back, so the next load has nothing to repair.
    if (RepairStandings(*positions)) {
        const std::string repaired = LeagueRatingText::Write(*positions);
        WarnOutOfRange(LEAGUE_RATING_KEY, '"' + Log::Printable(text) + '"', '"' + repaired + '"');
        PlayerPrefs::SetString(LEAGUE_RATING_KEY, repaired);
    }
    // Places are counted after the repair, since a removed line moves those below it up.
    const int n = static_cast<int>(positions->size());
    for (int i = 0; i < n; ++i)
        if ((*positions)[static_cast<size_t>(i)].ParticipantID == RatingPosition::PLAYER_ID)
            ResultHandler().Define(i + 1, (*positions)[static_cast<size_t>(i)].Score, n);
    return positions;
}

// Drops ids below -1 and repeated ids, keeping the first line of each, and returns whether any
// went. Ids -1, 0, 3, 0, -2 become -1, 0, 3.
bool Saves::RepairStandings(std::vector<RatingPosition>& positions) {
    // A driver's id past the league's list is kept: the scoreboard keeps the points of
    // drivers it does not know (the league's list may have changed since).
    std::vector<int32_t> seen;
    const size_t before = positions.size();
    // The lambda captures by reference, so copies the algorithm makes of it still share one list
    // of seen ids.
    std::erase_if(positions, [&](const RatingPosition& p) {
        const bool known = p.ParticipantID == RatingPosition::PLAYER_ID || p.ParticipantID >= 0;
        if (!known || std::find(seen.begin(), seen.end(), p.ParticipantID) != seen.end()) return true;
        seen.push_back(p.ParticipantID);
        return false;
    });
    return positions.size() != before;
}

void Saves::ClearLeagueRating() {
    PlayerPrefs::DeleteKey(LEAGUE_RATING_KEY);
    // Without this, GetPlayerLeagueResult would go on returning the line of the deleted standings.
    ResultHandler().Undefine();
}

// Tries the cached line first, then the stored standings, then a last place with no points.
Crashmoor::PlayerResult Saves::GetPlayerLeagueResult() {
    PlayerResultHandler& handler = ResultHandler();
    if (handler.IsDefined()) return handler.PlayerResult();
    // Called for its side effect: it defines the handler when the standings hold a player line.
    LoadLeagueRating();
    if (handler.IsDefined()) return handler.PlayerResult();
    const auto league = GetCurrentLeague();
    int place = GameConstants::MAX_PLAYERS_COUNT;
    if (league) {
        const int participants = static_cast<int>(league->Participants().size());
        // Seven drivers give place 8 of 8. A larger list keeps the limit, so the place does not
        // exceed MAX_PLAYERS_COUNT.
        if (participants + 1 <= GameConstants::MAX_PLAYERS_COUNT) place = participants + 1;
    }
    // The fallback is cached as well, and stays until standings are saved or loaded with a player
    // line, or cleared.
    handler.Define(place, 0, place);
    return handler.PlayerResult();
}

// The pending round reward.

void Saves::SavePlayerPlace(int place) { PlayerPrefs::SetInt(SAVED_PLAYER_PLACE, place); }
// Zero stands for no pending reward, which is how IsPlayerRewardClaimed reads it.
void Saves::PlayerRewardClaimed() { PlayerPrefs::SetInt(SAVED_PLAYER_PLACE, 0); }

// Reading uses up the reward: a stored 2 sets place to 2 and returns false, and the next call sets
// 0 and returns true. The caller must act on the place it gets, as it cannot be asked for again.
bool Saves::IsPlayerRewardClaimed(int& place) {
    place = CheckedInt(SAVED_PLAYER_PLACE, 0, 0, GameConstants::MAX_PLAYERS_COUNT);
    PlayerPrefs::SetInt(SAVED_PLAYER_PLACE, 0);
    return place <= 0;
}

bool Saves::TryGetFirstReward() {
    // An absent key reads as 1, so a new player gets the reward once; the 0 written next refuses
    // later calls.
    if (CheckedFlag(FIRST_REWARD_KEY, 1, 0) != 1) return false;
    PlayerPrefs::SetInt(FIRST_REWARD_KEY, 0);
    return true;
}

// One-shot flags.

bool Saves::IsFirstLaunch() {
    // Asking marks the launch as seen, so a second call returns false.
    if (CheckedFlag(FIRST_LAUNCH_KEY, 0, 1) != 0) return false;
    PlayerPrefs::SetInt(FIRST_LAUNCH_KEY, 1);
    return true;
}

bool Saves::IsTutorialCompleted() { return CheckedFlag(TUTORIAL_KEY, 0, 1) != 0; }
void Saves::MarkTutorialReady() {
    PlayerPrefs::SetInt(TUTORIAL_KEY, 1);
    // Lesson progress has no use once the tutorial is completed, and LoadTutorialLessonsDone
    // returns 0 from then on.
    PlayerPrefs::DeleteKey(TUTORIAL_STAGE_KEY);
}

int Saves::LoadTutorialLessonsDone(int lastLesson) {
    if (IsTutorialCompleted() || !PlayerPrefs::HasKey(TUTORIAL_STAGE_KEY)) return 0;
    const int lesson = PlayerPrefs::GetInt(TUTORIAL_STAGE_KEY, 0);
    // A number out of range goes back to 0, not to the nearest lesson: with a last lesson of 4, a
    // stored 9 starts the tutorial over.
    if (lesson >= 0 && lesson <= lastLesson) return lesson;
    return RepairedInt(TUTORIAL_STAGE_KEY, lesson, 0);
}

void Saves::SaveTutorialLessonsDone(int lesson) { PlayerPrefs::SetInt(TUTORIAL_STAGE_KEY, lesson); }

void Saves::SetMilestoneAchieved(Milestone m) {
    const int value = static_cast<int>(m);
    // Shifting a 32-bit value by 32 or more is undefined.
    if (value >= 32) return;
    const auto mask = static_cast<uint32_t>(LoadMilestones());
    const uint32_t bit = 1u << value;
    // Leaving here for a bit already set keeps OnMilestoneReached from being called again for the
    // same milestone. A new one is stored first: mask 5 with milestone 1 adds 2 and becomes 7.
    if ((mask & bit) != 0) return;
    PlayerPrefs::SetInt(MILESTONES_KEY, static_cast<int>(mask | bit));
    MilestoneExtension::OnMilestoneReached(m);
}

int Saves::LoadMilestones() {
    const int stored = PlayerPrefs::GetInt(MILESTONES_KEY, 0);
    // Keeps only bits that belong to a named milestone. If bits 0 to 2 were the named ones, a
    // stored 9 would become 1.
    const auto known = static_cast<int>(static_cast<uint32_t>(stored) & NamedBits<Milestone>());
    return known == stored ? stored : RepairedInt(MILESTONES_KEY, stored, known);
}

int Saves::LoadCompletedLeaguesCount(std::string_view baseName) {
    return CheckedInt(baseName, 0, 0, std::numeric_limits<int>::max());
}

// Settings.

int Saves::LoadControlsType(int defaultType) {
    const int type = PlayerPrefs::GetInt(CONTROLS_TYPE_KEY, defaultType);
    if (type >= 0 && type < CONTROLS_TYPE_COUNT) return type;
    // The caller's default is written and returned, so it must itself be a valid type.
    return RepairedInt(CONTROLS_TYPE_KEY, type, defaultType);
}
void Saves::SaveControlsType(int type) { PlayerPrefs::SetInt(CONTROLS_TYPE_KEY, type); }
float Saves::LoadCameraDistance() { return CheckedFloat(CAMERA_DISTANCE_KEY, DEFAULT_CAMERA_DISTANCE); }
void Saves::SaveCameraDistance(float distance) { PlayerPrefs::SetFloat(CAMERA_DISTANCE_KEY, distance); }
float Saves::LoadCameraHeight() { return CheckedFloat(CAMERA_HEIGHT_KEY, DEFAULT_CAMERA_HEIGHT); }
void Saves::SaveCameraHeight(float height) { PlayerPrefs::SetFloat(CAMERA_HEIGHT_KEY, height); }
float Saves::LoadCameraAngle() { return CheckedFloat(CAMERA_ANGLE_KEY, DEFAULT_CAMERA_ANGLE); }
void Saves::SaveCameraAngle(float angle) { PlayerPrefs::SetFloat(CAMERA_ANGLE_KEY, angle); }
float Saves::LoadPlayerSpeedParameter() { return CheckedFloat(PLAYER_SPEED_PARAMETER_KEY, 0.0f); }
void Saves::SavePlayerSpeedParameter(float x) { PlayerPrefs::SetFloat(PLAYER_SPEED_PARAMETER_KEY, x); }
float Saves::LoadPlayerControlsParameter() { return CheckedFloat(PLAYER_CONTROLS_PARAMETER_KEY, 0.0f); }
void Saves::SavePlayerControlsParameter(float x) { PlayerPrefs::SetFloat(PLAYER_CONTROLS_PARAMETER_KEY, x); }
float Saves::LoadPlayerMassParameter() { return CheckedFloat(PLAYER_MASS_PARAMETER_KEY, 0.0f); }
void Saves::SavePlayerMassParameter(float x) { PlayerPrefs::SetFloat(PLAYER_MASS_PARAMETER_KEY, x); }

// Cars.

CarType Saves::LoadPlayerCarType() {
    constexpr CarType FALLBACK = GameConstants::DefaultPlayerCar;
    if (!PlayerPrefs::HasKey(PLAYER_CAR_KEY)) return FALLBACK;
    const int stored = PlayerPrefs::GetInt(PLAYER_CAR_KEY, static_cast<int>(FALLBACK));
    using Underlying = std::underlying_type_t<CarType>;
    // Checked before the cast, which could wrap a large number onto a real car: with an eight-bit
    // underlying type, 256 would turn into 0. Undefined has a name too, so the next test excludes
    // it separately.
    const bool fits = stored >= std::numeric_limits<Underlying>::min() && stored <= std::numeric_limits<Underlying>::max();
    if (fits && stored != static_cast<int>(CarType::Undefined) && EnumIsNamed(static_cast<CarType>(stored)))
        return static_cast<CarType>(stored);
    WarnOutOfRange(PLAYER_CAR_KEY, std::to_string(stored), EnumName(FALLBACK));
    PlayerPrefs::SetInt(PLAYER_CAR_KEY, static_cast<int>(FALLBACK));
    return FALLBACK;
}

void Saves::SavePlayerCarType(CarType type) { PlayerPrefs::SetInt(PLAYER_CAR_KEY, static_cast<int>(type)); }

CarVisualSettingsContainer Saves::LoadPlayerVisualSettings() {
    // A missing key gives the default look without writing anything.
    if (!PlayerPrefs::HasKey(PLAYER_CAR_VISUAL_KEY)) return CarVisualSettingsContainer::DefaultPlayerView();
    return CarVisualSettingsContainer::Decode(PlayerPrefs::GetString(PLAYER_CAR_VISUAL_KEY));
}

void Saves::SavePlayerVisualSettings(const CarVisualSettingsContainer& container) {
    PlayerPrefs::SetString(PLAYER_CAR_VISUAL_KEY, container.Encode());
}

// Keys are built from names, so renaming a car or an upgrade leaves its stored value behind under
// the old key.
std::string Saves::CarParameterKey(CarType car, UpgradeType upgrade) {
    return EnumName(car) + ":" + EnumName(upgrade);
}

float Saves::LoadCarParameter(CarType car, UpgradeType upgrade) {
    // Only non-finite values are refused: readers clamp the fraction into 0 .. 1 themselves.
    return CheckedFloat(CarParameterKey(car, upgrade), 0.0f);
}

// Only a value above zero counts as a purchase; zero is just stored. The value is written last, so
// code run by the milestone or analytics call still reads the old one.
void Saves::SetCarParameter(CarType car, UpgradeType upgrade, float x) {
    if (x > 0.0f) {
        SetMilestoneAchieved(Milestone::FirstUpgradeBought);
        AnalyticsManager::OnUpgradeBought();
    }
    PlayerPrefs::SetFloat(CarParameterKey(car, upgrade), x);
}

// The game's own car is always bought, and only cars that exist can be: any other bit is
// repaired away, the default car's bit put back.
int Saves::GetBoughtCarMask() {
    const int stored = PlayerPrefs::GetInt(BOUGHT_CAR_MASK_0, DEFAULT_BOUGHT_CAR_MASK);
    const uint32_t cars = NamedBits<CarType>() & ~(1u << static_cast<int>(CarType::Undefined));
    // The default car's bit is added after the filter, so a stored 0 becomes that bit alone.
    const auto valid = static_cast<int>((static_cast<uint32_t>(stored) & cars) | DEFAULT_BOUGHT_CAR_MASK);
    return valid == stored ? stored : RepairedInt(BOUGHT_CAR_MASK_0, stored, valid);
}

bool Saves::IsCarBought(CarType carType) {
    // The remainder keeps the shift below 32, where it is defined.
    const uint32_t bit = 1u << (static_cast<uint32_t>(carType) % 32u);
    return (static_cast<uint32_t>(GetBoughtCarMask()) & bit) != 0;
}

// Takes no coins; paying is up to the caller. A car already bought returns early, and the
// milestone is set only after the mask is stored.
void Saves::BuyCar(CarType carType) {
    if (IsCarBought(carType)) return;
    // The bit is known to be clear, so adding it is setting it.
    const uint32_t bit = 1u << (static_cast<uint32_t>(carType) % 32u);
    PlayerPrefs::SetInt(BOUGHT_CAR_MASK_0, static_cast<int>(static_cast<uint32_t>(GetBoughtCarMask()) | bit));
    SetMilestoneAchieved(Milestone::NewCarBought);
}

// Shares its form with CarParameterKey, so an upgrade named Design would collide with it.
std::string Saves::CarDesignKey(CarType carType) { return EnumName(carType) + ":Design"; }

bool Saves::CarHasOwnDesign(CarType carType) { return PlayerPrefs::HasKey(CarDesignKey(carType)); }

// Does not check for a missing key as LoadPlayerVisualSettings does; CarHasOwnDesign tells whether
// a design is stored.
CarVisualSettingsContainer Saves::LoadCarVisualSettings(CarType carType) {
    return CarVisualSettingsContainer::Decode(PlayerPrefs::GetString(CarDesignKey(carType)));
}

// Writing the key is also what makes CarHasOwnDesign true for this car.
void Saves::SetCarVisualSettings(CarType carType, const CarVisualSettingsContainer& settings) {
    PlayerPrefs::SetString(CarDesignKey(carType), settings.Encode());
}

} // namespace Crashmoor
