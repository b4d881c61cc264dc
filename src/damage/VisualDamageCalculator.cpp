/*
 * Looks the texture up once in Start and keeps the pointer, so DamageTexture() is null until Start
 * has run and stays null when the material or the named texture is absent.
 */
#include "damage/VisualDamageCalculator.h"

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void VisualDamageCalculator::Describe(Fields<VisualDamageCalculator>& f) {
    CM_FIELD(f, _damageableMaterial);
    CM_FIELD(f, _damageTextureName);
}

void VisualDamageCalculator::Start() {
    if (!_damageableMaterial) return;
    _damageTexture = _damageableMaterial->GetTexture(_damageTextureName);
    if (!_damageTexture) return;
    _damageTexture->Fill(Color{0.0f, 0.0f, 0.0f, 1.0f});
    _damageTexture->Apply();
}

} // namespace Crashmoor
