#pragma once
// PaintTextures: the textures a paint is made of. The base maps ("Textures/CarBase") and the
// detail maps ("Textures/CarDetail") are listed once, sorted by name, on first use (again when
// the content folder changes); an index picks one (-1 a random one drawn from the game's
// Random, beyond the list the last), and an empty folder gives none. "Textures/emptyMap" is
// the detail map of a paint without one (fully transparent). The lists are process-wide
// caches that outlive fights. Main thread only.

#include <memory>
#include <string_view>

namespace Crashmoor {

class Texture2D;

class PaintTextures {
public:
    static constexpr std::string_view TEXTURES_FOLDER = "Textures/";
    static constexpr std::string_view BASE_MAPS_PATH = "Textures/CarBase";
    static constexpr std::string_view DETAIL_MAPS_PATH = "Textures/CarDetail";
    static constexpr std::string_view EMPTY_MAP_PATH = "Textures/emptyMap";

    static std::shared_ptr<Texture2D> GetBaseMap(int x);
    static std::shared_ptr<Texture2D> GetDetailMap(int x);
    static std::shared_ptr<Texture2D> GetEmptyTexture();
};

} // namespace Crashmoor
