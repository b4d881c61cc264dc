#pragma once
// TutorialTargetSearch: which opponent the hit lesson proposes to ram — one in front of the
// camera, between a least and a most world distance, inside the middle of the screen width,
// the nearest in the world and to the screen centre. A later opponent that is at least as
// near on both counts replaces an earlier one. Plain arithmetic, no scene.

#include "platform/core/Math.h"

#include <optional>
#include <span>

namespace Crashmoor {

struct TutorialTargetSearch {
    struct Limits {
        float minDistance = 1.0f;        // units from the camera
        float maxDistance = 15.0f;       // units from the camera
        float horizontalPadding = 0.2f;  // fraction of the screen width kept clear on each side
    };
    struct Candidate {
        Vector3 position{0.0f};  // world
        Vector3 screen{0.0f};    // the camera's screen point of it (pixels, z depth)
        bool dead = false;
    };

    // The screen point of the target, or none.
    static std::optional<Vector3> Find(const Vector3& cameraPosition, const Vector3& cameraForward,
                                       const Vector2& screenSize, std::span<const Candidate> candidates,
                                       const Limits& limits);
};

} // namespace Crashmoor
