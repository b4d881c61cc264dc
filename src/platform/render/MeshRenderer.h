#pragma once
// MeshRenderer: draws a procedural mesh (MeshShape.h) with a material at its object's pose.
//
// Content describes the mesh and its look on the component:
//   { "type": "MeshRenderer", "fields": { "_shape": { "kind": "BevelBox", "size": [1.8, 0.7, 4] },
//     "_color": "#E0A020", "_material": { "asset": "Materials/CarBody" } } }
// `_color` tints the material per object, so many objects share one material and are drawn
// together; with no material the shared default lit material is used. Holding only data,
// it costs nothing headless. GetMaterial() gives this renderer its own copy of the shared
// material on first use (a car's damage map must not scorch every car); SharedMaterial()
// is the shared one, changes to which every user sees. Code may give it a DynamicMesh to
// draw instead of its shape (vertices the game rewrites, as grass bending under a car).

#include "platform/core/Component.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;

class MeshRenderer : public Component {
public:
    const MeshShape& Shape() const { return _shape; }
    void SetShape(const MeshShape& shape) { _shape = shape; }
    // Drawn in place of the shape while set (null: the shape again).
    const std::shared_ptr<DynamicMesh>& GetDynamicMesh() const { return _dynamicMesh; }
    void SetDynamicMesh(std::shared_ptr<DynamicMesh> mesh) { _dynamicMesh = std::move(mesh); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }

    // The shared material (null: the default lit material).
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownsCopy = false;
    }
    // This renderer's own material: a copy of the shared one, made on the first call.
    const std::shared_ptr<Material>& GetMaterial();

    // The default material of renderers that name none (white, lit).
    static const std::shared_ptr<Material>& DefaultMaterial();

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<MeshRenderer>& f);

private:
    MeshShape _shape;
    Color _color{1.0f};
    std::shared_ptr<Material> _material;
    std::shared_ptr<DynamicMesh> _dynamicMesh;
    bool _castShadows = true;
    bool _ownsCopy = false;
};

} // namespace Crashmoor
