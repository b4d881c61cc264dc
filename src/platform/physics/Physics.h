#pragma once
// Physics: the game's static doorway to the physics world of the running World
// (World::Current()): ray and sphere casts, overlap tests, the layer collision matrix and
// gravity.
//
// Layer masks have bit n for layer n (Layers::GetMask({"Default", "Water"})). Casts ignore
// colliders they start inside. Triggers are seen when the query says so, or by default when
// QueriesHitTriggers() (true unless changed). Queries see the scene as it is now: bodies and
// colliders added or moved by game code since the last step are taken into account first.
// With no current world every query finds nothing.

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Crashmoor {

class Collider;

enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Clears `results` and fills it; keeps its capacity, so a reused vector allocates nothing.
    static size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                        uint32_t layerMask = ALL_LAYERS,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = QuatIdentity, uint32_t layerMask = ALL_LAYERS,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static size_t OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::vector<Collider*>& results,
                                     const Quaternion& orientation = QuatIdentity, uint32_t layerMask = ALL_LAYERS,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: colliders on ignored layer pairs pass through each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Brings physics up to date with transforms moved by game code (queries do it themselves).
    static void SyncTransforms();
};

} // namespace Crashmoor
