/*
 * Serves base and detail textures by index from two cached folder lists. Both getters go through
 * Pick, which fills a list on first use or after the content root changes and then turns the index
 * into an entry. The lists hold shared pointers, so their textures stay alive between calls.
 */
#include "paint/PaintTextures.h"

#include "platform/app/Random.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureLibrary.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Crashmoor {
namespace {

// A texture folder's list, read on first use (again when the content folder changes).
struct TextureList {
    std::filesystem::path root;
    bool loaded = false;
    std::vector<std::shared_ptr<Texture2D>> textures;
};
TextureList s_detailMaps;
TextureList s_baseMaps;

std::shared_ptr<Texture2D> Pick(TextureList& list, std::string_view folder, int x) {
    if (!list.loaded || list.root != Resources::Root()) {
        list.root = Resources::Root();
        list.textures.clear();
        for (const std::string& path : Resources::List(folder, ".png"))
            if (auto texture = TextureLibrary::Load(path)) list.textures.push_back(std::move(texture));
        // Set even when the folder gave no textures, so an empty folder is not listed again on
        // each call.
        list.loaded = true;
    }
    if (list.textures.empty()) return nullptr;
    const int count = static_cast<int>(list.textures.size());
    // With four textures, 9 clamps to 3 and -2 to 0; -1 alone draws at random.
    const int index = x == -1 ? Random::Range(0, count) : std::clamp(x, 0, count - 1);
    return list.textures[static_cast<size_t>(index)];
}

} // namespace

std::shared_ptr<Texture2D> PaintTextures::GetBaseMap(int x) { return Pick(s_baseMaps, BASE_MAPS_PATH, x); }

std::shared_ptr<Texture2D> PaintTextures::GetDetailMap(int x) { return Pick(s_detailMaps, DETAIL_MAPS_PATH, x); }

std::shared_ptr<Texture2D> PaintTextures::GetEmptyTexture() { return TextureLibrary::Load(EMPTY_MAP_PATH); }

} // namespace Crashmoor
