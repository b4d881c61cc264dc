#pragma once
// MeshShape: a procedural mesh as content describes it (every mesh of the game is one).
//
//   "_shape": { "kind": "BevelBox", "size": [1.8, 0.6, 4.0], "bevel": 0.15 }
//
// Kinds (sizes are the shape's bounding box in metres, centred on `center`):
//  - Box: a cuboid.
//  - BevelBox: a cuboid whose edges are cut at 45 degrees, `bevel` metres deep.
//  - Cylinder: `segments` sides around `axis` (0 x, 1 y, 2 z); the two other sizes are the
//    diameters (a wheel is a cylinder about x).
//  - Wedge: full height at the back (-z), down to a sharp edge at the front (+z): noses, blades.
//  - Ramp: rising from the ground at the back (-z) to full height at the front (+z).
// Faces are flat-shaded (the game's low-poly look). Texture coordinates map the shape's
// bounds onto [0, 1] seen from the face's main axis, so a painted car texture wraps its body.

#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace Crashmoor {

template <class T>
class Fields;

enum class MeshKind : uint8_t { Box, BevelBox, Cylinder, Wedge, Ramp };

template <>
struct EnumNames<MeshKind> {
    static constexpr std::pair<MeshKind, std::string_view> entries[] = {{MeshKind::Box, "Box"},
                                                                        {MeshKind::BevelBox, "BevelBox"},
                                                                        {MeshKind::Cylinder, "Cylinder"},
                                                                        {MeshKind::Wedge, "Wedge"},
                                                                        {MeshKind::Ramp, "Ramp"}};
};

struct MeshShape {
    MeshKind kind = MeshKind::Box;
    Vector3 size{1.0f, 1.0f, 1.0f};
    Vector3 center{0.0f, 0.0f, 0.0f};
    float bevel = 0.1f;
    int segments = 16;
    int axis = 1;

    bool operator==(const MeshShape&) const = default;
    static void Describe(Fields<MeshShape>& f);
};

} // namespace Crashmoor
