#pragma once
// GrassField: tufts of grass over a patch of an arena that lean away from the cars tracked by
// the GrassTrampleFeature (the grass reads the feature's global inputs, as a grass shader
// would) and spring back once the cars have passed.
//
// `_count` tufts are scattered over `_size` metres (x, z) round the object, from `_seed` (its
// own generator, so the fight's random numbers are untouched), leaving `_clearings` free
// (each x, z, radius in metres: ramps, the centre circle). A tuft within `_trampleRadius`
// metres of a car leans away from it by up to `_maxBend` degrees, more the nearer the car;
// several cars add up.
//
// The whole field is one mesh (a DynamicMesh on one child "GrassMesh" object, one draw; a
// field of more than 65,536 vertices is split into a few), each tuft a blade of its own
// shade, darker at the root, from one small texture. Each frame only the tufts round the
// tracked cars are looked at (the tufts are kept sorted into cells of the trample radius),
// and only the vertices of tufts whose lean changed are rewritten, so the renderer sends
// just those. Without a renderer (headless fights) nothing is made and it costs nothing;
// after Grow nothing allocates.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/GraphicsDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class DynamicMesh;

class GrassField : public Component {
public:
    // The lean of a tuft at `tuft` (x, z used) from the tramplers `positions` (w 1 = valid):
    // a unit axis to turn about and an angle in degrees (0: upright).
    static float LeanOf(const Vector3& tuft, const Vector4* positions, int count, float radius, float maxBend, Vector3& axis);

    // Off: no field grows (to measure what the grass costs).
    static void SetEnabled(bool enabled) { s_enabled = enabled; }
    int TuftCount() const { return static_cast<int>(_tufts.size()); }
    int BentCount() const { return static_cast<int>(_bent.size()); }
    // Makes the tufts even without a renderer (tests).
    void Grow();

    void Start() override;
    void LateUpdate() override;
    static void Describe(Fields<GrassField>& f);

private:
    struct Tuft {
        Vector3 world;      // root, world space (what the cars are measured from)
        Vector3 local;      // root in the field's frame (where the mesh's vertices are)
        Quaternion upright; // the blade's rest rotation in the field's frame
        float height;       // the blade's height scale
        float lean = 0.0f;  // degrees, as last written
        Vector3 axis{1.0f, 0.0f, 0.0f};
        int chunk = 0;
        int firstVertex = 0;
        uint32_t seen = 0;  // the frame it was last looked at
        bool bent = false;
    };

    // The tuft's vertices leaning `lean` degrees about `localAxis` (0: as it grew).
    void Pose(const Tuft& tuft, float lean, const Vector3& localAxis, MeshVertex* vertices) const;
    void WriteTuft(Tuft& tuft, float lean, const Vector3& localAxis);

    Vector2 _size{60.0f, 60.0f};
    int _count = 600;
    int _seed = 17;
    Vector3 _bladeSize{0.05f, 0.34f, 0.62f}; // thickness, width at the root, height (metres)
    Color _colorA{0.28f, 0.55f, 0.16f, 1.0f};
    Color _colorB{0.45f, 0.68f, 0.2f, 1.0f};
    float _trampleRadius = 2.4f; // metres
    float _maxBend = 75.0f;      // degrees
    std::vector<Vector3> _clearings;

    std::vector<Tuft> _tufts;           // sorted by cell
    std::vector<int> _cellStart;        // tufts of cell c: [_cellStart[c], _cellStart[c + 1])
    int _cellsX = 0, _cellsZ = 0;
    float _cellSize = 1.0f;
    std::vector<int> _bent;             // tufts leaning now
    std::vector<uint16_t> _bladeIndices;
    std::vector<std::shared_ptr<DynamicMesh>> _meshes;
    std::vector<MeshVertex> _blade;    // one blade as built, root at the origin, its length along z
    Quaternion _fieldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint32_t _frame = 0;
    bool _grown = false;
    static inline bool s_enabled = true;
};

} // namespace Crashmoor
