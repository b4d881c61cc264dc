#pragma once
// CameraOccluders: what of the arena can stand between the follow camera and the player's
// car, as oriented boxes taken once from the level's drawn pieces (every solid piece is drawn
// with its collider's shape; slabs out of reach, such as galleries and stand roofs, are only
// drawn but hide the car just the same).
//
// Ramps and wedges keep their slope. Three sorts: the walls (the pieces under the level's "Walls"), which also bound the arena:
// for the camera they rise without end, so it never looks in from over or outside them;
// thin props (poles, pillars, punchbags: no wider than THIN_WIDTH across the ground), which
// the camera passes through, hiding each one while it stands in the way; and the rest,
// solid. Lines painted on the floor, the grass, the level's gadgets and whatever has a rigid
// body (the cars) are left out.
// Distances in metres. Built from a level that has started (its variants thinned out).

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

class GameObject;
class MeshRenderer;

class CameraOccluders {
public:
    static constexpr float THIN_WIDTH = 1.5f; // metres across, in both ground directions

    struct Box {
        Vector3 centre{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 half{0.0f};
        // A ramp's or a wedge's slope: in the box's own frame the piece is where
        // dot(slope, p) <= 0 (a unit normal through the middle; zero: a whole box).
        Vector3 slope{0.0f};
        // Entry distance of the ray (0 when it starts inside) with the box grown by `margin`,
        // or a negative value when the ray misses it within `length`.
        float Cast(const Vector3& origin, const Vector3& direction, float length, float margin) const;
        bool Contains(const Vector3& point, float margin) const;
    };

    void Build(const GameObject& level);
    void Clear();
    bool Empty() const { return _solid.empty() && _walls.empty(); }

    // How far the camera may go from `origin` along the unit `direction` (at most `length`)
    // keeping `radius` clear of walls and solid pieces; thin props do not stop it.
    float ClearDistance(const Vector3& origin, const Vector3& direction, float length, float radius) const;
    // Whether the straight line from `eye` to `point` runs into a wall, a solid piece or a thin
    // prop that is shown.
    bool LineBlocked(const Vector3& eye, const Vector3& point) const;
    // Whether `eye` stands over the arena's floor inside its walls (seen from the centre).
    bool InsideArena(const Vector3& eye) const;
    // Hides the thin props that stand within `radius` of the line from `eye` to `focus` (or
    // round the eye) and shows the others again.
    void FadeThinProps(const Vector3& eye, const Vector3& focus, float radius);
    // Shows every thin prop hidden by FadeThinProps.
    void ShowThinProps();

    size_t SolidCount() const { return _solid.size(); }
    size_t ThinCount() const { return _thin.size(); }
    size_t WallCount() const { return _walls.size(); }

private:
    struct Thin {
        Box box;
        Ref<MeshRenderer> renderer;
        bool hidden = false;
    };
    std::vector<Box> _solid;
    std::vector<Box> _walls;  // as built; for the camera they rise without end
    std::vector<Box> _bounds; // the walls raised without end
    std::vector<Thin> _thin;
    Vector3 _centre{0.0f};
    float _floorTop = 0.0f;
};

} // namespace Crashmoor
