#pragma once
// CarMaterialsPack: the body materials of one car model ("Materials/CarPacks/" + car name,
// reached through the model's CarSettings). A paint picks one of the three as its starting
// point and takes a copy of it: the basic material for a plain colour, the textured one
// under a base map, the detailed one under a base map and a detail map. All three use the
// car body shader ("CarBody", whose properties are named by GameConstants). The damage
// maps give the number of damage stages of every container built from this pack.
//
// A pack is shared and never changed; Id() tells packs apart for the material cache even
// when one is made in code.

#include "paint/DamageMapPack.h"
#include "platform/render/Material.h"
#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <memory>

namespace Crashmoor {

class CarMaterialsPack : public DataAsset {
public:
    // The car body shader, whose slots are the GameConstants property names.
    static constexpr std::string_view BODY_SHADER = "CarBody";

    CarMaterialsPack();

    // Each falls back to the shared car body material ("Materials/car_body") when unset.
    std::shared_ptr<Material> BasicMaterial() const;
    std::shared_ptr<Material> TexturedMaterial() const;
    std::shared_ptr<Material> DetailedMaterial() const;
    const Crashmoor::DamageMapPack& DamageMapPack() const { return _damageMaps; }
    uint64_t Id() const { return _id; }

    static void Describe(Fields<CarMaterialsPack>& f);

    std::shared_ptr<Material> _basicMaterial;
    std::shared_ptr<Material> _texturedMaterial;
    std::shared_ptr<Material> _detailedMaterial;
    Crashmoor::DamageMapPack _damageMaps;

private:
    uint64_t _id;
};

} // namespace Crashmoor
