/*
 * Builds the arena, records its settings and surface height, and hands it to the drivers' spawner.
 * Awake adopts a level already placed among the children or calls LoadLevel, and both paths meet
 * in HandleLevelObject, which updates the shared state and tells listeners. LoadLevel clears the
 * old arena first, then uses the assigned loader or, without one, ResourceLevelLoader's static
 * function.
 */
#include "session/LevelManager.h"

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "progress/Saves.h"
#include "session/LevelSettings.h"

namespace Crashmoor {

void LevelManager::Describe(Fields<LevelManager>& f) {
    CM_FIELD(f, _levelLoader);
    CM_FIELD(f, _driversSpawner);
    CM_FIELD(f, TEST_dontSpawnEnemies);
}

GameObject* ResourceLevelLoader::LoadLevel(Transform& host, bool active) {
    const auto league = Saves::GetCurrentLeague();
    // With no current league the Stadium arena is used.
    const ArenaType arena = league ? league->ArenaType() : ArenaType::Stadium;
    const std::string path = LevelPath(arena);
    const auto level = Resources::LoadTemplate(path);
    if (!level) {
        Log::Warning("no level pref found: " + path);
        return nullptr;
    }
    GameObject* instance = Instantiate(host.GetGameObject().GetWorld(), *level, &host.GetGameObject());
    if (!active)
        if (LevelSettings* settings = instance->GetComponent<LevelSettings>()) settings->SetActivity(false);
    return instance;
}

void LevelManager::Awake() {
    s_current = this;
    _levelLoaded = false;
    // A level set before this step is kept as it is, and no drivers are spawned for it.
    if (!_currentLevel) {
        if (LevelSettings* placed = GetGameObject().GetComponentInChildren<LevelSettings>()) {
            _currentLevel = &placed->GetGameObject();
            HandleLevelObject(placed);
        } else {
            LoadLevel();
        }
        SpawnDrivers();
    }
    _levelLoaded = true;
}

void LevelManager::SpawnDrivers() {
    LevelSettings* settings = _currentLevelSettings.Get();
    GameObject* level = _currentLevel.Get();
    // Without both a level and its settings there is nowhere to place drivers, so the spawner is
    // not called.
    if (!settings || !level) return;
    if (auto* spawner = dynamic_cast<IDriversSpawner*>(_driversSpawner.Get()))
        spawner->SpawnDrivers(*level, *settings, !TEST_dontSpawnEnemies);
}

LevelSettings* LevelManager::LoadLevel() {
    ClearLevel();
    auto* loader = dynamic_cast<ILevelLoader*>(_levelLoader.Get());
    GameObject* level = loader ? loader->InstantiateLevel(GetTransform()) : ResourceLevelLoader::LoadLevel(GetTransform(), true);
    _currentLevel = level;
    LevelSettings* settings = level ? level->GetComponent<LevelSettings>() : nullptr;
    HandleLevelObject(settings);
    return settings;
}

void LevelManager::ClearLevel() {
    GameObject* level = _currentLevel.Get();
    if (!level) return;
    StopAllRoutines();
    // Raised before the destroy call and before the reference is emptied, so listeners can still
    // reach the old arena through CurrentLevel.
    OnLevelDestroyEvent.Invoke();
    GetWorld().Destroy(level);
    _currentLevel = nullptr;
}

void LevelManager::HandleLevelObject(LevelSettings* ls) {
    // Settings and height are stored before the event, so listeners that query the manager get the
    // new values. A null argument means no settings were found: the height falls back to 0, and
    // listeners must accept null. With an arena centre at y = 1.5 the height is 1.5.
    _currentLevelSettings = ls;
    _surfaceHeight = ls ? ls->ArenaCenter().Position().y : 0.0f;
    OnLevelChangedEvent.Invoke(ls);
}

} // namespace Crashmoor
