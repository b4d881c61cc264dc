/*
 * Makes one pass over the candidates, filtering by life, direction, distance and screen position,
 * and keeps the best so far. Distances are compared squared.
 */
#include "tutorial/TutorialTargetSearch.h"

namespace Crashmoor {

std::optional<Vector3> TutorialTargetSearch::Find(const Vector3& cameraPosition, const Vector3& cameraForward,
                                                  const Vector2& screenSize, std::span<const Candidate> candidates,
                                                  const Limits& limits) {
    const float width = screenSize.x;
    const float height = screenSize.y;
    // A squared distance, about 31.6 units. The screen limit below is squared too: two screen
    // heights.
    float bestWorld = 1000.0f;
    float bestScreen = 4.0f * height * height;
    std::optional<Vector3> found;
    for (const Candidate& c : candidates) {
        if (c.dead) continue;
        const Vector3 d = c.position - cameraPosition;
        const float d2 = glm::dot(d, d);
        // The zero test comes first because the next one divides by the length. A negative dot
        // product means the opponent is behind the camera.
        if (d2 <= 0.0f || glm::dot(cameraForward, d / std::sqrt(d2)) < 0.0f) continue;
        if (d2 > bestWorld || d2 > limits.maxDistance * limits.maxDistance ||
            d2 < limits.minDistance * limits.minDistance)
            continue;
        const Vector3& s = c.screen;
        if (width <= 0.0f) continue;
        const float x = s.x / width;
        if (x < limits.horizontalPadding || x > 1.0f - limits.horizontalPadding) continue;
        const Vector3 offset(s.x - width / 2.0f, s.y - height / 2.0f, s.z);
        const float o2 = glm::dot(offset, offset);
        // A candidate must be no worse on both measures. With squared values (25, 10000) and (16,
        // 40000), neither replaces the other, so the first in the list wins.
        if (o2 > bestScreen) continue;
        found = s;
        bestScreen = o2;
        bestWorld = d2;
    }
    return found;
}

} // namespace Crashmoor
