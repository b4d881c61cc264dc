#pragma once
// GameConstants: the game-wide constants. Tuning that varies per car, league or arena lives
// in content; what is here is fixed by the rules of the game itself or names things
// (tags, layers, resource folders, material properties).

#include "common/CarType.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

#include <string_view>

namespace Crashmoor {

class GameConstants {
public:
    // Number of value cells of a HUD counter.
    static constexpr int MAX_COUNTER_VALUES = 10;
    // Score multiplier of the extra-time phase at the end of a round.
    static constexpr int TIME_BONUS_CF = 2;
    // Coins for a death of the player that no opponent caused.
    static constexpr int SUICIDE_REWARD = 10;
    // Attack and defence coefficients of a hit zone without settings.
    static constexpr float DEFAULT_ATTACK_CF = 0.5f;
    static constexpr float DEFAULT_DEFENCE_CF = 1.0f;
    // A collision partner lighter than this (kg) does not count as a car hit.
    static constexpr float MIN_MASS_FOR_COLLISION = 15.0f;
    // Share by which lost health reduces the driving values (at zero health).
    static constexpr float HP_STATS_DECREASE_PC = 0.5f;
    // Round length and the length of its final extra-time phase, seconds.
    static constexpr float ROUND_TIME = 80.0f;
    static constexpr float ROUND_BONUS_TIME = 20.0f;
    // Top of the scale on which a car parameter's displayed level is drawn.
    static constexpr float MAX_PARAMETER_INDEX = 10.0f;
    // Height (m) below which a falling detached part is destroyed.
    static constexpr float HEIGHT_LOW_BOUND = -10.0f;
    // Bounding box of a car whose model gives none: centre (0, 0, 0), size (2, 1, 6) m.
    static constexpr Bounds DefaultCarBounds{Vector3{0.0f, 0.0f, 0.0f}, Vector3{1.0f, 0.5f, 3.0f}};
    // The player's car before any choice.
    static constexpr CarType DefaultPlayerCar = CarType::Kafer;

    // Tags and layers.
    static constexpr std::string_view PLAYER_TAG = "Player";
    static constexpr std::string_view TERRAIN_LAYER_NAME = "Terrain";
    static constexpr std::string_view TERRAIN_TAG = "Wall";
    static constexpr std::string_view CAR_LAYER_NAME = "Car";
    static constexpr std::string_view CAR_TAG = "Car";
    static constexpr std::string_view WALL_TAG = "Wall";
    static constexpr std::string_view CAR_PART_TAG = "CarPart";
    static constexpr std::string_view CAR_PART_COLLIDER = "CarPartCollider";
    static constexpr std::string_view CONTROL_JOYSTICK_TAG = "ControlJoystick";
    // The game's own layers (defined at start-up by RegisterGameLayers; the engine's are 0 to 5).
    static constexpr int CAR_LAYER = 8;
    static constexpr int TERRAIN_LAYER = 9;
    static constexpr int CAR_PART_LAYER = 10;
    static constexpr int TRIGGER_LAYER = 11;
    static constexpr std::string_view CAR_PART_LAYER_NAME = "CarPart";
    static constexpr std::string_view TRIGGER_LAYER_NAME = "Trigger";

    // Property names of the car body material.
    static constexpr std::string_view DAMAGE_TEXTURE_NAME = "Texture2D_a1f6624d03ac4e9495fb3a986c61ee2a";
    static constexpr std::string_view DAMAGEABLE_MAIN_MAP_NAME = "Texture2D_3e92709cc68a4c25b4656d1057920402";
    static constexpr std::string_view DAMAGEABLE_DETAIL_MAP_NAME = "Texture2D_cf927785ba4841f69c8269d0fe0bf9ea";
    static constexpr std::string_view DAMAGEABLE_MAIN_COLOR_NAME = "Color_72e7d588c31b4fc2aaab641c8622c232";
    static constexpr std::string_view DAMAGEABLE_DETAIL_COLOR_NAME = "Color_a5b620aa87b747c09b01c9f15e801b43";

    // Scenes (the game runs in the menu scene only) and resource folders.
    static constexpr std::string_view GAME_SCENE_NAME = "Main";
    static constexpr std::string_view MENU_SCENE_NAME = "Menu_immediateStart";
    static constexpr std::string_view SCRIPTABLES_FOLDER = "Scriptables/";
    static constexpr std::string_view MAIN_ELEMENTS_FOLDER = "Main/";
    static constexpr std::string_view SOUND_FOLDER = "Sound/";

    // Most cars in a fight: the player and up to seven computer drivers.
    static constexpr int MAX_PLAYERS_COUNT = 8;
    static constexpr int ARENAS_COUNT = 3;
    static constexpr int START_LEAGUE_INDEX = 0;
};

} // namespace Crashmoor
