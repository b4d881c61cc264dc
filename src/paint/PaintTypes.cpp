/*
 * Registers what paint relies on: the body shader's slot names, the content it requires and its
 * three asset types. It keeps nothing itself and passes everything to Material, Resources and
 * AssetRegistry.
 */
#include "paint/PaintTypes.h"

#include "common/GameConstants.h"
#include "paint/CarMaterialsPack.h"
#include "paint/CarVisualSettings.h"
#include "paint/ColorPalette.h"
#include "paint/PaintTextures.h"
#include "platform/resources/Resources.h"
#include "platform/render/Material.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

void RegisterPaintTypes() {
    // The car body shader: its slots are the material properties the paint and the damage
    // code set by name.
    ShaderSlots body;
    body.mainMap = GameConstants::DAMAGEABLE_MAIN_MAP_NAME;
    body.mainColor = GameConstants::DAMAGEABLE_MAIN_COLOR_NAME;
    body.detailMap = GameConstants::DAMAGEABLE_DETAIL_MAP_NAME;
    body.detailColor = GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME;
    // MaterialsContainer sets each stage's damage map under this same constant, so the two must
    // stay equal for the map to reach the shader.
    body.damageMap = GameConstants::DAMAGE_TEXTURE_NAME;
    Material::DefineShader(std::string(CarMaterialsPack::BODY_SHADER), body);
    // The folder paths and the .png type match what PaintTextures lists, so a change there needs
    // the same change here.
    Resources::RequireFolder(std::string(PaintTextures::BASE_MAPS_PATH), {".png"}, "the base maps a paint picks from");
    Resources::RequireFolder(std::string(PaintTextures::DETAIL_MAPS_PATH), {".png"}, "the detail maps a paint picks from");
    Resources::RequireFile(std::string(PaintTextures::EMPTY_MAP_PATH), {".png"}, "the map of a paint without detail");
    AssetRegistry::Register<CarVisualSettings>("CarVisualSettings");
    AssetRegistry::Register<ColorPalette>("ColorPalette");
    AssetRegistry::Register<CarMaterialsPack>("CarMaterialsPack");
}

} // namespace Crashmoor
