#pragma once
// The arena's spawn-position scripts. LevelPositionScript is the base: it names the arena
// centre and answers for start positions and respawn points.
//
// CircleLevelPosition puts every car on the circle through the mirror image of the
// `_playerSpawn` marker about the centre, facing the centre, 45 degrees apart (index 0 is the
// mirror image itself); a respawn point is a random place on that circle, offered as free
// when a sphere of radius 3 dropped on it from 5 units up meets no car.
//
// TrampolinesLevelPositions lays out ceil(participants / 2) trampolines in a ring (made from
// its template on first use) and puts two cars on each (PositionA for even indices, B for
// odd); respawns cycle over the first n positions, n being the number of trampolines.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "session/SpawnPoint.h"

#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class Template;
class Trampoline;

class LevelPositionScript : public Component {
public:
    virtual bool TryGetRespawnPoint(SpawnPoint& point) = 0;
    virtual SpawnPoint GetSpawnPosition(int index) = 0;
    virtual void SetActivity(bool) {}
    // The centre marker, or null when none is authored.
    Transform* ArenaCenter() const { return _arenaCenter ? &_arenaCenter->GetTransform() : nullptr; }

protected:
    template <class S>
    static void DescribeBase(Fields<S>& f);

    Ref<GameObject> _arenaCenter;
};

class CircleLevelPosition : public LevelPositionScript {
public:
    static constexpr float RESPAWN_PROBE_RADIUS = 3.0f;
    static constexpr float RESPAWN_PROBE_HEIGHT = 5.0f;
    static constexpr float RESPAWN_PROBE_DISTANCE = 10.0f;
    static constexpr float SPAWN_ANGLE_STEP = 45.0f; // degrees

    SpawnPoint GetSpawnPoint(float angle) const;
    SpawnPoint GetSpawnPosition(int index) override { return GetSpawnPoint(float(index) * SPAWN_ANGLE_STEP); }
    bool TryGetRespawnPoint(SpawnPoint& point) override;

    static void Describe(Fields<CircleLevelPosition>& f);

private:
    Ref<GameObject> _playerSpawn;
};

class TrampolinesLevelPositions : public LevelPositionScript {
public:
    SpawnPoint GetSpawnPosition(int index) override;
    bool TryGetRespawnPoint(SpawnPoint& point) override;
    void SetActivity(bool x) override;
    size_t TrampolineCount() const { return _trampolines.size(); }

    static void Describe(Fields<TrampolinesLevelPositions>& f);

private:
    void Prepare();

    std::shared_ptr<const Template> _trampolineTemplate;
    Ref<GameObject> _startTrampolinePosition;
    bool _trampolinesReady = false;
    int _lastSpawnPosition = 0;
    std::vector<Ref<Trampoline>> _trampolines;
};

class Trampoline : public Component {
public:
    Transform* PositionA() const { return _positionA ? &_positionA->GetTransform() : nullptr; }
    Transform* PositionB() const { return _positionB ? &_positionB->GetTransform() : nullptr; }

    static void Describe(Fields<Trampoline>& f);

private:
    Ref<GameObject> _positionA;
    Ref<GameObject> _positionB;
};

} // namespace Crashmoor
