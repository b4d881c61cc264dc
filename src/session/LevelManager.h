#pragma once
// LevelManager: builds the arena of the current league under the session object and places
// the cars, in its creation step (it runs right after the GameManager's): the arena from its
// level loader (or a level already placed among its children), then the drivers from its
// drivers' spawner: the player's driver at spawn point 0 and one computer driver per league
// participant at spawn points 1 .. n. The drivers' own creation steps (building their cars)
// run while they are instantiated, before they are moved. LoadLevel can replace the arena
// later; the old one is destroyed after OnLevelDestroyEvent.
//
// ILevelLoader makes the arena; ResourceLevelLoader loads "Levels/Map_" + the current
// league's arena name, the menu also uses it (inactive) to show the arena behind its windows.
// IDriversSpawner places the drivers (the drivers' code serves it: LeagueDriversSpawner); a
// manager with none places no drivers.

#include "common/ArenaType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class LevelSettings;

class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    virtual GameObject* InstantiateLevel(Transform& host) = 0;
};

class IDriversSpawner {
public:
    virtual ~IDriversSpawner() = default;
    // Places the fight's drivers in the arena just made (`level`, with its settings); the
    // computer drivers only `withEnemies`.
    virtual void SpawnDrivers(GameObject& level, LevelSettings& settings, bool withEnemies) = 0;
};

class ResourceLevelLoader : public Component, public ILevelLoader {
public:
    static constexpr std::string_view LEVELS_PREFIX = "Levels/Map_";
    // The level template of an arena.
    static std::string LevelPath(ArenaType arena) { return std::string(LEVELS_PREFIX) + std::string(EnumName(arena)); }

    GameObject* InstantiateLevel(Transform& host) override { return LoadLevel(host, true); }
    // The current league's arena under `host`, switched off when `active` is false; null
    // (and a log line) when its template is missing.
    static GameObject* LoadLevel(Transform& host, bool active);
};

class LevelManager : public Component {
public:
    static Ref<LevelManager> Current() { return s_current; }

    bool LevelLoaded() const { return _levelLoaded; }
    float SurfaceHeight() const { return _surfaceHeight; }
    Ref<LevelSettings> CurrentLevelSettings() const { return _currentLevelSettings; }
    Ref<GameObject> CurrentLevel() const { return _currentLevel; }

    // Replaces the current level; returns its settings (null when no level could be made).
    LevelSettings* LoadLevel();
    void ClearLevel();
    void HandleLevelObject(LevelSettings* ls);

    bool TEST_dontSpawnEnemies = false;

    Event<> OnLevelDestroyEvent;
    Event<LevelSettings*> OnLevelChangedEvent;

    void Awake() override;

    static void Describe(Fields<LevelManager>& f);

private:
    void SpawnDrivers();

    Ref<GameObject> _currentLevel;
    Ref<Component> _levelLoader; // a component that is an ILevelLoader
    Ref<Component> _driversSpawner; // a component that is an IDriversSpawner
    bool _levelLoaded = false;
    float _surfaceHeight = 0.0f;
    Ref<LevelSettings> _currentLevelSettings;

    static inline Ref<LevelManager> s_current;
};

} // namespace Crashmoor
