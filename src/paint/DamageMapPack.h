#pragma once
// DamageMapPack: the damage maps of one car model's body, one per damage stage, lightest
// first (stage 0 shows a few dents, the last one a battered, scorched shell). A map is grey:
// black where the paint is whole, brighter where it is dented and scorched (the car body
// shader darkens the paint by it). Authored inside a material pack as texture paths:
//   "_damageMaps": { "DamageMaps": ["Textures/CarDamage/Kafer_0", "Textures/CarDamage/Kafer_1"] }
// The textures are loaded on first use; a path without a texture is skipped (and logged by
// the texture loader), so a pack never offers a stage without its map.

#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

struct DamageMapPack {
    std::vector<std::string> DamageMaps; // texture resource paths

    // The loaded maps (loaded once).
    const std::vector<std::shared_ptr<Texture2D>>& Maps() const;
    // Maps made in code (a pack built without content).
    void SetMaps(std::vector<std::shared_ptr<Texture2D>> maps) {
        _maps = std::move(maps);
        _loaded = true;
    }
    // The number of stages: 0 when there are none.
    int Length() const { return static_cast<int>(Maps().size()); }

    static void Describe(Fields<DamageMapPack>& f);

private:
    mutable std::vector<std::shared_ptr<Texture2D>> _maps;
    mutable bool _loaded = false;
};

} // namespace Crashmoor
