/*
 * Keeps enabled renderers in the live list that Renderer walks when it builds a frame, and splits
 * a renderer from its shared material on request.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/LiveList.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    CM_FIELD(f, _shape);
    CM_FIELD(f, _color);
    CM_FIELD(f, _material);
    CM_FIELD(f, _castShadows);
}

const std::shared_ptr<Material>& MeshRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    // The default material is copied too, so edits do not reach it; SetSharedMaterial clears the
    // flag, so a later call copies afresh.
    if (!_ownsCopy) {
        _material = (_material ? _material : DefaultMaterial())->Copy();
        _ownsCopy = true;
    }
    return _material;
}

MeshRenderer::~MeshRenderer() { LiveList<MeshRenderer>::Remove(this); }
void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Remove(this); }

} // namespace Crashmoor
