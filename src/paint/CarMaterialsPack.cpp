#include "paint/CarMaterialsPack.h"

#include "platform/render/TextureLibrary.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

#include <atomic>

namespace Crashmoor {
namespace {
// Atomic, so packs made on different threads still get different ids.
std::atomic<uint64_t> g_nextPackId{1};

// Tries the pack's own material, then the shared resource, then one built in code. That last one
// is made once and shared, so callers must copy it before changing it.
std::shared_ptr<Material> OrDefault(const std::shared_ptr<Material>& m) {
    if (m) return m;
    if (auto body = Resources::Load<Material>("Materials/car_body")) return body;
    static const std::shared_ptr<Material> fallback = [] {
        auto made = std::make_shared<Material>();
        made->SetShader(std::string(CarMaterialsPack::BODY_SHADER));
        return made;
    }();
    return fallback;
}
} // namespace

void DamageMapPack::Describe(Fields<DamageMapPack>& f) { CM_FIELD(f, DamageMaps).Valid(TextureLibrary::PathProblem); }

const std::vector<std::shared_ptr<Texture2D>>& DamageMapPack::Maps() const {
    // Marked before loading, so a path that fails is not tried again. Failed maps are left out,
    // and the list can be shorter than DamageMaps.
    if (!_loaded) {
        _loaded = true;
        for (const std::string& path : DamageMaps)
            if (auto map = TextureLibrary::Load(path)) _maps.push_back(std::move(map));
    }
    return _maps;
}

CarMaterialsPack::CarMaterialsPack() : _id(g_nextPackId++) {}

std::shared_ptr<Material> CarMaterialsPack::BasicMaterial() const { return OrDefault(_basicMaterial); }
std::shared_ptr<Material> CarMaterialsPack::TexturedMaterial() const { return OrDefault(_texturedMaterial); }
std::shared_ptr<Material> CarMaterialsPack::DetailedMaterial() const { return OrDefault(_detailedMaterial); }

void CarMaterialsPack::Describe(Fields<CarMaterialsPack>& f) {
    CM_FIELD(f, _basicMaterial);
    CM_FIELD(f, _texturedMaterial);
    CM_FIELD(f, _detailedMaterial);
    CM_FIELD(f, _damageMaps);
}

} // namespace Crashmoor
