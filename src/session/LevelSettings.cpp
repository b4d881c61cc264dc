/*
 * Forwards position questions to the arena's position script and answers from its own transform
 * when there is none, so callers need not check for a script.
 */
#include "session/LevelSettings.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "session/LevelPositionScript.h"

namespace Crashmoor {

void LevelSettings::Describe(Fields<LevelSettings>& f) {
    CM_FIELD(f, _levelPositionScript);
    CM_FIELD(f, _activeObjectsHost);
}

LevelPositionScript* LevelSettings::PositionScript() const { return _levelPositionScript.Get(); }

SpawnPoint LevelSettings::GetSpawnPoint(int index) {
    if (LevelPositionScript* script = _levelPositionScript.Get()) return script->GetSpawnPosition(index);
    return SpawnPoint(&GetTransform());
}

// The point is filled in even when the result is false, so the return value alone tells whether it
// may be used as a free place.
bool LevelSettings::TryGetRespawnPoint(SpawnPoint& spawnPoint) {
    if (LevelPositionScript* script = _levelPositionScript.Get()) return script->TryGetRespawnPoint(spawnPoint);
    spawnPoint = SpawnPoint(&GetTransform());
    return false;
}

Transform& LevelSettings::ArenaCenter() const {
    if (const LevelPositionScript* script = _levelPositionScript.Get())
        if (Transform* centre = script->ArenaCenter()) return *centre;
    return GetTransform();
}

// Decided by the script's type; a missing script makes the cast null and gives false.
bool LevelSettings::StartWithTrampoline() const {
    return dynamic_cast<const TrampolinesLevelPositions*>(_levelPositionScript.Get()) != nullptr;
}

void LevelSettings::SetActivity(bool x) {
    if (GameObject* host = _activeObjectsHost.Get()) host->SetActive(x);
}

} // namespace Crashmoor
