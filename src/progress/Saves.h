#pragma once
// Saves: the player's progress, and the only game code that touches the preference store.
//
// Everything the game remembers between launches goes through here: the coin balance, the
// current league and the rounds completed in it, the stored league standings, the player's
// car, its paint and upgrades, the cars bought, the milestones, the one-shot flags (first
// launch, first round reward, tutorial) and the place of a finished round whose reward is
// not yet paid. A missing key is never an error: each read has its default. Every key the
// game uses is one of the constants below, a car type name + ":" + an upgrade name, a car
// type name + ":Design", or a generated league's base name (its completion count).
//
// Each stored value is checked when read against what the game itself writes; one it could
// not have written is warned about once per key and value and repaired: the nearest value
// the game writes is stored in its place and read. So coins below 0 become 0; a league that
// does not exist the nearest league that does (authored 0 .. N - 1, generated -N down to
// LeagueSettings::LOWEST_LEAGUE); a stage outside 0 .. the league's rounds the nearest
// end; bits of milestones or cars that do not exist are cleared and the default car is
// always bought; a pending place outside 0 .. 8 the nearest end; standings lose lines of
// ids below the player's (-1) and every repeated line (the first one stays); a car
// that does not exist, a NaN or infinite camera setting, driving or upgrade fraction, a
// control layout other than 0, 1 or 2 or a tutorial lesson that does not exist becomes the
// key's default; a one-shot flag other than 0 or 1 the value it already reads as. Counters
// (coins, stage, league number, completed leagues) stop at their ends instead of wrapping.
//
// Writes go to the store at once and are made durable by the engine at the end of the frame
// in which they were made, and at quit, so a killed game keeps the player's coins and
// standings. Events are raised synchronously, inside the writing call, after the write.
//
// Two small caches live here: the current league's data (reloaded when the saved league
// number changes) and the player's line of the stored standings. Main thread only.

#include "common/CarType.h"
#include "common/Milestone.h"
#include "common/UpgradeType.h"
#include "paint/CarVisualSettingsContainer.h"
#include "platform/core/Event.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/PlayerResult.h"
#include "progress/RatingPosition.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

class Saves {
public:
    static constexpr std::string_view LEAGUE_KEY = "PlayerLeague";
    static constexpr std::string_view LEAGUE_STAGE_KEY = "LeagueStage";
    static constexpr std::string_view LEAGUE_RATING_KEY = "LeagueRatingInfo";
    static constexpr std::string_view PLAYER_CAR_KEY = "PlayerCar";
    static constexpr std::string_view PLAYER_CAR_VISUAL_KEY = "PlayerVisualSettings";
    static constexpr std::string_view PLAYER_COINS_KEY = "PlayerMoney";
    static constexpr std::string_view SAVED_PLAYER_PLACE = "PlayerReward";
    static constexpr std::string_view BOUGHT_CAR_MASK_0 = "BoughtCarMask0";
    static constexpr std::string_view TUTORIAL_KEY = "Tutorial";
    static constexpr std::string_view MILESTONES_KEY = "Milestones0";
    static constexpr std::string_view FIRST_LAUNCH_KEY = "FirstLaunch";
    static constexpr std::string_view FIRST_REWARD_KEY = "FirstReward";
    // The last tutorial lesson learnt by a player who has not finished the tutorial yet.
    static constexpr std::string_view TUTORIAL_STAGE_KEY = "TutorialStage";
    static constexpr char END_SYMBOL = ';';
    static constexpr char SPACE_SYMBOL = ',';

    // Settings of the controls, the camera and the player's driving fractions.
    static constexpr std::string_view CONTROLS_TYPE_KEY = "ControlsType";
    static constexpr int CONTROLS_TYPE_COUNT = 3; // layouts 0, 1 and 2
    static constexpr std::string_view CAMERA_DISTANCE_KEY = "CameraDistance";
    static constexpr std::string_view CAMERA_HEIGHT_KEY = "CameraHeight";
    static constexpr std::string_view CAMERA_ANGLE_KEY = "CameraAngle";
    static constexpr float DEFAULT_CAMERA_DISTANCE = 15.5f; // m
    static constexpr float DEFAULT_CAMERA_HEIGHT = 6.5f;    // m
    static constexpr float DEFAULT_CAMERA_ANGLE = 19.3f;    // degrees
    static constexpr std::string_view PLAYER_SPEED_PARAMETER_KEY = "playerSpeedParameter";
    static constexpr std::string_view PLAYER_CONTROLS_PARAMETER_KEY = "playerControlsParameter";
    static constexpr std::string_view PLAYER_MASS_PARAMETER_KEY = "playerMassParameter";

    // The player's result in the stored standings, once known.
    class PlayerResultHandler {
    public:
        bool IsDefined() const { return _isDefined; }
        const Crashmoor::PlayerResult& PlayerResult() const { return _result; }
        void Define(int place, int score, int participantsCount);
        void Undefine() { _isDefined = false; }

    private:
        bool _isDefined = false;
        Crashmoor::PlayerResult _result;
    };

    // The current league's data object.
    class CachedLeagueSettings {
    public:
        CachedLeagueSettings() { Reload(); }
        void Reload();
        int LeagueIndex = 0;
        std::shared_ptr<ILeagueDataContainer> CachedSettings;
    };

    // Raised with the new balance by every change of it (AddCoins(0) included).
    static Event<int>& OnCoinsCountChanged();

    // Coins.
    static int LoadCoins();
    static bool TrySpendCoins(int x);
    static void AddCoins(int x);
    static void AddSuicideReward();

    // League and stage.
    static int LoadCurrentLeagueNumber();
    static void SaveCurrentLeagueNumber(int x);
    // The current league (null only when its authored asset is missing).
    static std::shared_ptr<ILeagueDataContainer> GetCurrentLeague();
    static int LoadRoundIndex();
    // A round of the current league is finished: the stage advances, at most to RoundsCount.
    static void IncreaseLeagueStage();
    static void ClearLeagueStage();
    // The current league is left for the next one, whatever the player's place.
    static void IncreaseLeagueIndex();

    // Standings.
    static void SaveLeagueRating(std::span<const RatingPosition> data);
    // None when nothing is stored, or when the stored text is not standings (logged once
    // per bad text).
    static std::optional<std::vector<RatingPosition>> LoadLeagueRating();
    static void ClearLeagueRating();
    static Crashmoor::PlayerResult GetPlayerLeagueResult();

    // The reward of a finished round, handed from the round's end to the finish screen.
    static void SavePlayerPlace(int place);
    static void PlayerRewardClaimed();
    // Reads and clears the pending place; true when nothing was pending (place <= 0).
    static bool IsPlayerRewardClaimed(int& place);
    // True exactly once in the life of an installation.
    static bool TryGetFirstReward();

    // One-shot flags.
    static bool IsFirstLaunch();
    static bool IsTutorialCompleted();
    // Also forgets the lesson reached: once the tutorial is done it is never needed again.
    static void MarkTutorialReady();
    // The last lesson learnt in an unfinished tutorial, as the tutorial numbers its lessons:
    // 0 (none) when absent, when the tutorial is completed, or when the stored value lies
    // outside 0 .. lastLesson (then with a warning), so a damaged value starts the tutorial over.
    static int LoadTutorialLessonsDone(int lastLesson);
    static void SaveTutorialLessonsDone(int lesson);

    static void SetMilestoneAchieved(Milestone m);
    // The bit set of reached milestones (bit m is Milestone value m).
    static int LoadMilestones();

    // How many generated leagues of this base name the player has completed.
    static int LoadCompletedLeaguesCount(std::string_view baseName);

    // The chosen control layout (0, 1 or 2), or `defaultType` when none was chosen.
    static int LoadControlsType(int defaultType);
    static void SaveControlsType(int type);
    // Camera tuning of the settings sliders.
    static float LoadCameraDistance();
    static void SaveCameraDistance(float distance);
    static float LoadCameraHeight();
    static void SaveCameraHeight(float height);
    static float LoadCameraAngle();
    static void SaveCameraAngle(float angle);
    // The player's driving fractions (0 .. 1; 0 when never set), written by the developer panel.
    static float LoadPlayerSpeedParameter();
    static void SavePlayerSpeedParameter(float x);
    static float LoadPlayerControlsParameter();
    static void SavePlayerControlsParameter(float x);
    static float LoadPlayerMassParameter();
    static void SavePlayerMassParameter(float x);

    // Cars.
    static CarType LoadPlayerCarType();
    static void SavePlayerCarType(CarType type);
    static CarVisualSettingsContainer LoadPlayerVisualSettings();
    static void SavePlayerVisualSettings(const CarVisualSettingsContainer& container);
    static float LoadCarParameter(CarType car, UpgradeType upgrade);
    static void SetCarParameter(CarType car, UpgradeType upgrade, float x);
    static bool IsCarBought(CarType carType);
    static void BuyCar(CarType carType);
    static bool CarHasOwnDesign(CarType carType);
    static CarVisualSettingsContainer LoadCarVisualSettings(CarType carType);
    static void SetCarVisualSettings(CarType carType, const CarVisualSettingsContainer& settings);

    // Drops both caches (tests that start a fresh preference store).
    static void TEST_ResetCaches();
    // The preference store was replaced by another save (a replay loads the one its fight
    // started from): both caches are dropped and refilled from the store on next use.
    static void ForgetCaches() { TEST_ResetCaches(); }

private:
    static std::string CarDesignKey(CarType carType);
    static std::string CarParameterKey(CarType car, UpgradeType upgrade);
    static int GetBoughtCarMask();
    // Drops the standings lines the game could not have written; true when any was dropped.
    static bool RepairStandings(std::vector<RatingPosition>& positions);
    static PlayerResultHandler& ResultHandler();
    static CachedLeagueSettings& LeagueCache();
};

} // namespace Crashmoor
