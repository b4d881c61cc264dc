/*
 * Turns a paint, or a picker's own textures and colours, into a container that cars can share.
 * Each route first settles on a material pack, then forms a key and asks Cached, which builds only
 * on a miss. The subclasses fill _material once and leave keying and caching to the base
 * RegisterMaterial. Pack materials serve as templates and are copied before a texture or colour is
 * set.
 */
#include "damage/MaterialPicker.h"

#include "common/GameConstants.h"
#include "damage/ModelController.h"
#include "paint/CarMaterialsPack.h"
#include "paint/CarVisualSettingsContainer.h"
#include "paint/MaterialsContainer.h"
#include "paint/PaintTextures.h"
#include "platform/render/Material.h"
#include "platform/render/TextureLibrary.h"
#include "platform/resources/FieldReader.h"
#include "session/SessionMaterialsHost.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {
namespace {

// One instance serves every model without a pack, so their keys carry the same pack id and their
// containers can be shared.
const std::shared_ptr<const CarMaterialsPack>& DefaultPack() {
    static const std::shared_ptr<const CarMaterialsPack> pack = std::make_shared<CarMaterialsPack>();
    return pack;
}

// A missing model and a model without a pack both end at the default, so callers can use the
// result without a null test.
std::shared_ptr<const CarMaterialsPack> PackOf(ModelController* model) {
    if (model)
        if (auto pack = model->GetCarMaterialsPack()) return pack;
    return DefaultPack();
}

// The cached container under `key`, or the one `make` builds (then cached). Without a
// host (no world) nothing is cached.
template <class Make>
std::shared_ptr<MaterialsContainer> Cached(const std::string& key, Make make) {
    Ref<SessionMaterialsHost> host = SessionMaterialsHost::Instance();
    if (host) {
        auto& cache = host->MaterialsContainers;
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    // The builder runs before Cached returns, which is why the callers' lambdas may capture their
    // locals by reference.
    std::shared_ptr<MaterialsContainer> made = make();
    if (host) host->MaterialsContainers.emplace(key, made);
    return made;
}

void SetDetail(Material& m, std::shared_ptr<Texture2D> map, const Color& colour) {
    m.SetTexture(GameConstants::DAMAGEABLE_DETAIL_MAP_NAME, std::move(map));
    m.SetColor(GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME, colour);
}

} // namespace

// Templated on the class being described, so that a subclass can list this base field in its own
// Fields object along with its own fields.
template <class C>
void MaterialPicker::DescribePicker(Fields<C>& f) {
    CM_FIELD(f, _modelController);
}

void MaterialPicker::Describe(Fields<MaterialPicker>& f) { DescribePicker(f); }

void PresettedMaterialPicker::Describe(Fields<PresettedMaterialPicker>& f) {
    DescribePicker(f);
    CM_FIELD(f, _baseMap);
    CM_FIELD(f, _detailMap);
    CM_FIELD(f, _randomizeMainColor);
    CM_FIELD(f, _randomizeDetailColor);
    CM_FIELD(f, _mainColor);
    CM_FIELD(f, _detailedColor);
}

void RandomMaterialPicker::Describe(Fields<RandomMaterialPicker>& f) {
    DescribePicker(f);
    CM_FIELD(f, _randomizeMainColor);
    CM_FIELD(f, _randomizeDetailColor);
    CM_FIELD(f, _useDetailMap);
    CM_FIELD(f, _mainColor);
    CM_FIELD(f, _detailedColor);
}

std::shared_ptr<const CarMaterialsPack> MaterialPicker::Pack() {
    ModelController* model = _modelController.Get();
    // An unset reference falls back to the model controller on the picker's own object. The result
    // is not stored, so the lookup is repeated on each call.
    if (!model) model = GetComponent<ModelController>();
    return PackOf(model);
}

// The pack id belongs in the key because the material is copied from the pack: the same paint on
// two packs gives two different materials.
std::string MaterialPicker::PaintKey(const CarVisualSettingsContainer& settings, const CarMaterialsPack& pack) {
    return settings.Encode() + std::to_string(pack.Id());
}

std::shared_ptr<Material> MaterialPicker::PaintMaterial(const CarVisualSettingsContainer& settings,
                                                        const CarMaterialsPack& pack) {
    std::shared_ptr<Material> material;
    // The detail flag is tested first and wins: with it set, the main texture is applied too,
    // whatever UseMainTexture says.
    if (settings.UseDetailTexture) {
        // A copy, because setting a texture on the pack's own material would change the template
        // for later paints.
        material = pack.DetailedMaterial()->Copy();
        material->SetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME, settings.MainTexture());
        SetDetail(*material, settings.DetailTexture(), settings.DetailTextureColor);
    } else if (settings.UseMainTexture) {
        material = pack.TexturedMaterial()->Copy();
        material->SetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME, settings.MainTexture());
    } else {
        material = pack.BasicMaterial()->Copy();
    }
    // Common to all three branches, so even a paint without textures gets its colour.
    material->SetColor(GameConstants::DAMAGEABLE_MAIN_COLOR_NAME, settings.MainTextureColor);
    return material;
}

std::shared_ptr<MaterialsContainer> MaterialPicker::RegisterMaterial(const CarVisualSettingsContainer& i_settings,
                                                                     ModelController* modelController) {
    const std::shared_ptr<const CarMaterialsPack> pack = PackOf(modelController);
    const std::string key = PaintKey(i_settings, *pack);
    return Cached(key, [&] {
        return std::make_shared<MaterialsContainer>(PaintMaterial(i_settings, *pack), &pack->DamageMapPack(), key);
    });
}

std::shared_ptr<MaterialsContainer> MaterialPicker::RegisterMaterial() {
    const std::shared_ptr<const CarMaterialsPack> pack = Pack();
    // Without a subclass to prepare a material, the pack's plain one is used. It is kept in the
    // member, so its id, and with it the key below, stays the same on later calls.
    if (!_material) _material = pack->BasicMaterial()->Copy();
    // Material 12 on pack 3 gives "m12_3". The underscore keeps it apart from material 1 on pack
    // 23, which would otherwise also read "m123".
    const std::string key = 'm' + std::to_string(_material->Id()) + "_" + std::to_string(pack->Id());
    return Cached(key, [&] { return std::make_shared<MaterialsContainer>(_material, &pack->DamageMapPack(), key); });
}

std::shared_ptr<MaterialsContainer> MaterialPicker::GetDarkenedContainer(const std::shared_ptr<MaterialsContainer>& container) {
    if (!container) return nullptr;
    // The prefix keeps the wreck's entry apart from the source container's entry in the same
    // cache.
    const std::string key = "d" + container->HashString();
    return Cached(key, [&] {
        // The darkening is done on a new container, since other cars still driving may be wearing
        // the source.
        auto darkened = std::make_shared<MaterialsContainer>(*container, key);
        darkened->DarkenMaterials();
        return darkened;
    });
}

std::shared_ptr<MaterialsContainer> PresettedMaterialPicker::RegisterMaterial() {
    // Random colours are drawn only on the first call. Later calls reuse the material, so the
    // model keeps its look and finds its cached container again.
    if (!_material) {
        const std::shared_ptr<const CarMaterialsPack> pack = Pack();
        auto baseMap = _baseMap.empty() ? nullptr : TextureLibrary::Load(_baseMap);
        // There is no separate switch for the detail layer: a non-empty path selects the detailed
        // material, an empty one the textured material.
        if (!_detailMap.empty()) {
            _material = pack->DetailedMaterial()->Copy();
            _material->SetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME, baseMap);
            SetDetail(*_material, TextureLibrary::Load(_detailMap),
                      _randomizeDetailColor ? ResourcesManager::GetAllowedColor() : _detailedColor);
        } else {
            _material = pack->TexturedMaterial()->Copy();
            _material->SetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME, baseMap);
        }
        _material->SetMainColor(_randomizeMainColor ? ResourcesManager::GetAllowedColor() : _mainColor);
    }
    // The qualified name calls the base version. An unqualified call would come back to this
    // override and never end.
    return MaterialPicker::RegisterMaterial();
}

std::shared_ptr<MaterialsContainer> RandomMaterialPicker::RegisterMaterial() {
    // As long as _material is set, nothing is drawn again: the textures and colours of the first
    // call stay with this picker.
    if (!_material) {
        const std::shared_ptr<const CarMaterialsPack> pack = Pack();
        // Here a flag chooses the detailed material, since the detail map is picked at run time
        // and there is no path to test.
        if (_useDetailMap) {
            _material = pack->DetailedMaterial()->Copy();
            _material->SetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME, PaintTextures::GetBaseMap(-1));
            SetDetail(*_material, PaintTextures::GetDetailMap(-1),
                      _randomizeDetailColor ? ResourcesManager::GetAllowedColor() : _detailedColor);
        } else {
            _material = pack->TexturedMaterial()->Copy();
            _material->SetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME, PaintTextures::GetBaseMap(-1));
            _material->SetColor(GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME, _detailedColor);
        }
        _material->SetMainColor(_randomizeMainColor ? ResourcesManager::GetAllowedColor() : _mainColor);
    }
    // The base adds the caching. As each picker fills its own material copy, the key follows that
    // copy's id and not the textures drawn.
    return MaterialPicker::RegisterMaterial();
}

} // namespace Crashmoor
