/*
 * Computes where cars start and come back, either on a circle around the arena centre or on a ring
 * of trampolines. Both layouts are measured from the script's own object when no centre is
 * authored. The ring is built by Prepare, which both position queries call first;
 * SetActivity(false) tears it down, and the next query builds it again.
 */
#include "session/LevelPositionScript.h"

#include "common/GameConstants.h"
#include "platform/app/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Template.h"
#include "progress/Saves.h"

#include <cmath>

namespace Crashmoor {

// Defined here because the Describe methods below instantiate it; use from another source file
// would need the definition in the header.
template <class S>
void LevelPositionScript::DescribeBase(Fields<S>& f) {
    CM_FIELD(f, _arenaCenter);
}

void CircleLevelPosition::Describe(Fields<CircleLevelPosition>& f) {
    DescribeBase(f);
    CM_FIELD(f, _playerSpawn);
}

// With the centre at the origin and the marker at (0, 0, -20), angle 0 gives (0, 0, 20) and angle
// 180 the marker's own place. Without a marker the offset is zero and every angle yields the
// centre.
SpawnPoint CircleLevelPosition::GetSpawnPoint(float angle) const {
    const Transform* centre = ArenaCenter();
    const Vector3 c = centre ? centre->Position() : GetTransform().Position();
    const Vector3 s = _playerSpawn ? _playerSpawn->GetTransform().Position() : c;
    const Vector3 offset = AngleAxis(angle, Vec3::Up) * (c - s);
    const Vector3 p = c + offset;
    return SpawnPoint(p, LookRotation(SafeNormalize(c - p), Vec3::Up));
}

// Makes a single random try and writes the point even when it returns false. The probe's centre
// travels from 5 units above the point to 5 below it, testing the car layer and ignoring triggers.
bool CircleLevelPosition::TryGetRespawnPoint(SpawnPoint& point) {
    point = GetSpawnPoint(Random::Value() * 360.0f);
    RaycastHit hit;
    const uint32_t cars = Layers::GetMask({GameConstants::CAR_LAYER_NAME});
    return !Physics::SphereCast(point.Position + Vec3::Up * RESPAWN_PROBE_HEIGHT, RESPAWN_PROBE_RADIUS, -Vec3::Up, hit,
                                RESPAWN_PROBE_DISTANCE, cars, QueryTriggerInteraction::Ignore);
}

void TrampolinesLevelPositions::Describe(Fields<TrampolinesLevelPositions>& f) {
    DescribeBase(f);
    CM_FIELD(f, _trampolineTemplate);
    CM_FIELD(f, _startTrampolinePosition);
}

void TrampolinesLevelPositions::Prepare() {
    if (_trampolinesReady) return;
    const auto league = Saves::GetCurrentLeague();
    const int participants = league ? int(league->Participants().size()) : 0;
    // Rounds up: 3 participants give (3 + 1) / 2 = 2 trampolines, so four positions for them and
    // the player. With no participants the loop body, and its division by n, never runs.
    const int n = (participants + 1) / 2;
    const Transform* centre = ArenaCenter();
    const Vector3 c = centre ? centre->Position() : GetTransform().Position();
    const Transform* start = _startTrampolinePosition ? &_startTrampolinePosition->GetTransform() : &GetTransform();
    const Vector3 s = start->Position();
    const Quaternion r = start->Rotation();
    _trampolines.clear();
    for (int i = 0; i < n && _trampolineTemplate; ++i) {
        const Quaternion q = AngleAxis(360.0f / float(n) * float(i), Vec3::Up);
        GameObject* made = Instantiate(*_trampolineTemplate, c + q * (s - c), r * q, &GetGameObject());
        // A failed instance keeps its slot as null, so that index / 2 still names the right
        // trampoline.
        _trampolines.push_back(made ? made->GetComponent<Trampoline>() : nullptr);
    }
    _trampolinesReady = true;
}

namespace {
SpawnPoint PointOn(const Trampoline& t, int index) {
    return SpawnPoint(index % 2 ? t.PositionB() : t.PositionA());
}
} // namespace

SpawnPoint TrampolinesLevelPositions::GetSpawnPosition(int index) {
    Prepare();
    const int positions = 2 * int(_trampolines.size());
    if (positions == 0) return SpawnPoint(&GetTransform());
    // Indices past the end share the last position. With two trampolines, index 3 means trampoline
    // 3 / 2 = 1 and, being odd, its PositionB.
    index = std::clamp(index, 0, positions - 1);
    const Trampoline* t = _trampolines[size_t(index / 2)].Get();
    return t ? PointOn(*t, index) : SpawnPoint(ArenaCenter());
}

bool TrampolinesLevelPositions::TryGetRespawnPoint(SpawnPoint& point) {
    Prepare();
    const int n = int(_trampolines.size());
    const int k = _lastSpawnPosition;
    // The counter advances even when this attempt fails. With n = 4 it runs 0, 1, 2, 3 and back to
    // 0: A and B of trampoline 0, then of trampoline 1.
    _lastSpawnPosition = k + 1 >= n ? 0 : k + 1;
    const Trampoline* t = n > 0 ? _trampolines[size_t(k / 2)].Get() : nullptr;
    if (!t) {
        point = SpawnPoint(ArenaCenter());
        return false;
    }
    point = PointOn(*t, k);
    return true;
}

void TrampolinesLevelPositions::SetActivity(bool x) {
    if (x) {
        Prepare();
        return;
    }
    for (const Ref<Trampoline>& t : _trampolines)
        if (t) GetWorld().Destroy(&t->GetGameObject());
    _trampolines.clear();
    _trampolinesReady = false;
}

void Trampoline::Describe(Fields<Trampoline>& f) {
    CM_FIELD(f, _positionA);
    CM_FIELD(f, _positionB);
}

} // namespace Crashmoor
