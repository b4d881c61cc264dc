#pragma once
// VisualDamageCalculator: clears a damageable material's own damage texture when the model
// first runs, so a model whose material is painted on at run time starts without scars. The
// texture stored in `_damageableMaterial` under `_damageTextureName` (the car body's damage
// map property) is filled with opaque black (no damage; the body shader darkens the paint by
// the map's brightness) and applied. No material or no texture under that name: nothing.

#include "common/GameConstants.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Material;
class Texture2D;

class VisualDamageCalculator : public Component {
public:
    void SetDamageableMaterial(std::shared_ptr<Material> material) { _damageableMaterial = std::move(material); }
    const std::shared_ptr<Texture2D>& DamageTexture() const { return _damageTexture; }

    void Start() override;

    static void Describe(Fields<VisualDamageCalculator>& f);

private:
    std::shared_ptr<Material> _damageableMaterial;
    std::string _damageTextureName{GameConstants::DAMAGE_TEXTURE_NAME};
    std::shared_ptr<Texture2D> _damageTexture;
};

} // namespace Crashmoor
