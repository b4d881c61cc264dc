/*
 * Builds a car's undamaged material and its row of damage-stage materials up front, then hands
 * them out by stage number. Darkening edits the materials in place, so a wreck needs a container
 * made by the copying constructor.
 */
#include "paint/MaterialsContainer.h"

#include "common/GameConstants.h"
#include "paint/DamageMapPack.h"

namespace Crashmoor {

int DamageStageCount(const MaterialsContainer* container) { return container ? container->StagesCount() : 0; }

MaterialsContainer::MaterialsContainer(std::shared_ptr<Material> i_material, const DamageMapPack* i_damageMaps,
                                       std::string i_hashString)
    : _basicMaterial(std::move(i_material)), _hashString(std::move(i_hashString)) {
    // The copies below and DarkenMaterials dereference the basic material, so it must not stay
    // null.
    if (!_basicMaterial) _basicMaterial = std::make_shared<Material>();
    const int stages = i_damageMaps ? i_damageMaps->Length() : 0;
    _damagedMaterials.reserve(static_cast<size_t>(stages));
    for (int i = 0; i < stages; ++i) {
        auto damaged = _basicMaterial->Copy();
        damaged->SetAssetPath(_basicMaterial->Name() + "_damaged" + std::to_string(i));
        damaged->SetTexture(GameConstants::DAMAGE_TEXTURE_NAME, i_damageMaps->Maps()[static_cast<size_t>(i)]);
        _damagedMaterials.push_back(std::move(damaged));
    }
}

MaterialsContainer::MaterialsContainer(const MaterialsContainer& origin, std::string i_hash)
    : _basicMaterial(origin._basicMaterial->Copy()), _hashString(std::move(i_hash)) {
    _damagedMaterials.reserve(origin._damagedMaterials.size());
    for (const auto& m : origin._damagedMaterials) _damagedMaterials.push_back(m->Copy());
}

const std::shared_ptr<Material>& MaterialsContainer::GetMaterial(int stage) const {
    // The empty test also guards the size() - 1 below, which would wrap to a huge index; with
    // three stages, stage 5 gives index 2.
    if (stage < 0 || _damagedMaterials.empty()) return _basicMaterial;
    const size_t last = _damagedMaterials.size() - 1;
    return _damagedMaterials[std::min(static_cast<size_t>(stage), last)];
}

// A channel of 0.8 becomes 0.4, while an alpha of 0.5 rises to 0.75 because the black here is
// opaque.
Color MaterialsContainer::Darkened(const Color& c) {
    const Color black{0.0f, 0.0f, 0.0f, 1.0f};
    return c + (black - c) * 0.5f;
}

// Calls add up, taking a channel from 0.8 to 0.4 to 0.2, so darken a container once.
void MaterialsContainer::DarkenMaterials() {
    auto darken = [](Material& m) {
        m.SetMainColor(Darkened(m.MainColor()));
        const std::string_view detail = GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME;
        if (m.HasProperty(detail)) m.SetColor(detail, Darkened(m.GetColor(detail)));
    };
    darken(*_basicMaterial);
    for (const auto& m : _damagedMaterials) darken(*m);
}

} // namespace Crashmoor
