#include "session/LevelManager.h"

#include "drivers/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "progress/Saves.h"
#include "session/LevelSettings.h"
#include "session/ResourcesManager.h"

namespace Crashmoor {

void LevelManager::Describe(Fields<LevelManager>& f) {
    CM_FIELD(f, _levelLoader);
    CM_FIELD(f, TEST_dontSpawnEnemies);
}

GameObject* ResourceLevelLoader::LoadLevel(Transform& host, bool active) {
    const auto league = Saves::GetCurrentLeague();
    const ArenaType arena = league ? league->ArenaType() : ArenaType::Stadium;
    const std::string path = std::string(LEVELS_PREFIX) + EnumName(arena);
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
    if (!settings || !level) return;
    if (!PlayerController::Current()) {
        if (GameObject* player = ResourcesManager::LoadPlayerController(level->GetTransform())) {
            const SpawnPoint p = settings->GetSpawnPoint(0);
            player->GetTransform().SetPosition(p.Position);
            player->GetTransform().SetRotation(p.Rotation);
        }
    }
    if (TEST_dontSpawnEnemies) return;
    const auto league = Saves::GetCurrentLeague();
    if (!league) return;
    const auto& participants = league->Participants();
    for (size_t i = 0; i < participants.size(); ++i) {
        if (!participants[i]) continue;
        GameObject* enemy = ResourcesManager::LoadEnemyController(*participants[i], int(i), level->GetTransform());
        if (!enemy) continue;
        const SpawnPoint p = settings->GetSpawnPoint(int(i) + 1);
        enemy->GetTransform().SetPosition(p.Position);
        enemy->GetTransform().SetRotation(p.Rotation);
    }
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
    OnLevelDestroyEvent.Invoke();
    GetWorld().Destroy(level);
    _currentLevel = nullptr;
}

void LevelManager::HandleLevelObject(LevelSettings* ls) {
    _currentLevelSettings = ls;
    _surfaceHeight = ls ? ls->ArenaCenter().Position().y : 0.0f;
    OnLevelChangedEvent.Invoke(ls);
}

} // namespace Crashmoor
