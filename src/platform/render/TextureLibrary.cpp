/*
 * Serves textures from one process-wide map keyed by path. Load looks there first and otherwise
 * finds the file, decodes it through ReadPng and stores the outcome; Register writes into the same
 * map, so what it publishes is what later Loads return.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/app/Log.h"
#include "platform/resources/Resources.h"

#include <stb_image.h>

#include <cstring>
#include <unordered_map>

namespace Crashmoor {
namespace {
std::unordered_map<std::string, std::shared_ptr<Texture2D>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture2D>> cache;
    return cache;
}
} // namespace

std::shared_ptr<Texture2D> TextureLibrary::ReadPng(const std::string& file, std::string* problem) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb for RGBA whatever the file holds; `channels` just receives the file's
    // own count.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        if (problem) *problem = std::string("not a readable PNG image: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h, Color(0.0f));
    std::vector<uint8_t>& rgba = texture->MutableRgba();
    const size_t row = static_cast<size_t>(w) * 4;
    // Row 0 of the file is the top, so it lands in the last row of the texture.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[static_cast<size_t>(h - 1 - y) * row], pixels + static_cast<size_t>(y) * row, row);
    stbi_image_free(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> TextureLibrary::Load(std::string_view path) {
    auto& cache = Cache();
    const std::string key(path);
    // A stored null counts as a hit, which is why a failed path is neither read nor logged again.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    if (auto file = Resources::FileFor(path, ".png")) {
        std::string problem;
        texture = ReadPng(file->string(), &problem);
        if (!texture) Log::Warning("texture " + key + ": " + problem);
    } else {
        Log::Warning("no texture found: " + key);
    }
    cache.emplace(key, texture);
    return texture;
}

// Assignment replaces an earlier entry, a remembered failure included; holders of the old texture
// keep theirs.
void TextureLibrary::Register(std::string path, std::shared_ptr<Texture2D> texture) { Cache()[std::move(path)] = std::move(texture); }

void TextureLibrary::Clear() { Cache().clear(); }

} // namespace Crashmoor
