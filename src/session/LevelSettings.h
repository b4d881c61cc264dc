#pragma once
// LevelSettings: on the root of every arena template ("Levels/Map_" + the arena's name).
// It hands out the cars' start and respawn positions through the arena's position script,
// names the arena centre, and switches the arena's active objects (gadgets) on or off — off
// when the arena is only shown behind the menu. An arena without a position script starts
// every car at its own root and never offers a respawn point.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "session/SpawnPoint.h"

namespace Crashmoor {

template <class T>
class Fields;
class LevelPositionScript;

class LevelSettings : public Component {
public:
    // Index 0 is the player, 1 and up the computer drivers in participant order.
    SpawnPoint GetSpawnPoint(int index);
    bool TryGetRespawnPoint(SpawnPoint& spawnPoint);
    Transform& ArenaCenter() const;
    bool StartWithTrampoline() const;
    void SetActivity(bool x);
    LevelPositionScript* PositionScript() const;

    static void Describe(Fields<LevelSettings>& f);

private:
    Ref<LevelPositionScript> _levelPositionScript;
    Ref<GameObject> _activeObjectsHost;
};

} // namespace Crashmoor
