#pragma once
// ResourcesManager: turns names into a fight's loaded content — car models by CarType, the
// drivers' templates, and the three shared particle effects (crash sparks, car explosion,
// spawn flash), each made once on first use at the scene's root and then moved and replayed
// for every use, so they outlive the fights. Paths: "Cars/" + car name, "Main/PLAYER",
// "Main/ENEMY", "crushPE", "carExplosionPE", "carSpawnEffect". A missing template logs once
// per path and yields nothing; the game goes on without it. The paint's textures are
// paint/PaintTextures.h.

#include "common/CarType.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace Crashmoor {

class GameObject;
class PersonSettings;
class Transform;

class ResourcesManager {
public:
    static constexpr std::string_view CARS_FOLDER = "Cars/";
    static constexpr std::string_view PLAYER_PATH = "Main/PLAYER";
    static constexpr std::string_view ENEMY_PATH = "Main/ENEMY";
    static constexpr std::string_view CRUSH_EFFECT_PATH = "crushPE";
    static constexpr std::string_view EXPLOSION_EFFECT_PATH = "carExplosionPE";
    static constexpr std::string_view SPAWN_EFFECT_PATH = "carSpawnEffect";
    static constexpr std::string_view DEFAULT_PALETTE_PATH = "Scriptables/Settings/CarColorPalette";
    // The model template of a car.
    static std::string CarModelPath(CarType carType) { return std::string(CARS_FOLDER) + std::string(EnumName(carType)); }

    // The model of `carType` under `host`; a display model (forGame false) loses its wheels.
    static GameObject* LoadCar(CarType carType, Transform* host, bool forGame);
    static GameObject* LoadPlayerController(Transform& host);
    // A computer driver under `host`; its league driver (ILeagueDriver) takes `person` as the
    // league's participant number `id`.
    static GameObject* LoadEnemyController(const PersonSettings& person, int id, Transform& host);

    static void PlayCrushEffect(const Vector3& pos, const Vector3& dir);
    static void PlayCarExplosion(const Vector3& pos);
    static void PlayCarSpawnEffect(const Vector3& pos);

    // A random colour of the fight's game settings' palette; outside a fight, of the
    // authored palette; white without either.
    static Color GetAllowedColor();
};

} // namespace Crashmoor
