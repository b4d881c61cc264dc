/*
 * Turns resource paths into shared textures, taken from registered pictures first and PNG files
 * second. Load keeps what it read, failures included, so a file is read once until Clear. The
 * content check set up by RegisterFileKind reads through the same ReadPng, so it words a problem
 * as Load does, but keeps nothing. All state sits in one static Library without a lock.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace Crashmoor {
namespace {

constexpr std::string_view EXTENSION = ".png";

struct Library {
    // Read files, keyed by the file, so a test that points Resources at another folder gets
    // that folder's pictures.
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> files;
    // Keyed by resource path, not by file, so these entries hold whatever folder Resources points
    // at.
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> registered;
    std::set<std::string, std::less<>> missingSaid;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Library& L() {
    static Library library;
    return library;
}

} // namespace

// Returns null on any failure. The header is read first, so an oversized picture is refused before
// memory is taken for its pixels. The size limit keeps the casts to stb's int lengths exact.
std::shared_ptr<Texture2D> TextureLibrary::Decode(const unsigned char* bytes, size_t size) {
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w > MAX_SIDE || h > MAX_SIDE) return nullptr;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` still reports the
    // file's own count.
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture2D>(w, h);
    // PNG rows run top to bottom; a texture's row 0 is the bottom one.
    std::vector<uint8_t>& rgba = texture->MutableRgba();
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, texture row 0 takes picture row 2, row 1 takes row 1 and row 2 takes row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels + static_cast<size_t>(h - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    stbi_image_free(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> TextureLibrary::ReadPng(const std::string& file, std::string* problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (problem) *problem = "cannot be opened";
        return nullptr;
    }
    // A picture of MAX_SIDE x MAX_SIDE compresses to far less; a larger file is not read.
    std::error_code ec;
    // If the size cannot be found, `ec` is set and reading goes on.
    if (const uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > MAX_FILE_BYTES) {
        if (problem) *problem = "is " + std::to_string(size) + " bytes; a picture file may be at most " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return nullptr;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Decode(bytes.data(), bytes.size());
    // Decode gives no reason for a null, so the header is read again to tell a picture that is too
    // large from one that is unreadable.
    int w = 0, h = 0, channels = 0;
    if (!texture && problem)
        *problem = bytes.size() <= static_cast<size_t>(INT32_MAX) &&
                           stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
                           (w > MAX_SIDE || h > MAX_SIDE)
                       ? "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a picture may be at most " +
                             std::to_string(MAX_SIDE) + " x " + std::to_string(MAX_SIDE)
                       : "is not a readable PNG image";
    return texture;
}

// A registered entry wins even when it holds null: the file is then not looked for.
std::shared_ptr<Texture2D> TextureLibrary::Load(std::string_view path) {
    Library& l = L();
    if (auto it = l.registered.find(path); it != l.registered.end()) return it->second;
    const auto file = Resources::FileFor(path, EXTENSION);
    if (!file) {
        // emplace succeeds only for a new path, so each missing picture is logged once until
        // Clear.
        if (l.missingSaid.emplace(path).second) Log::Warning("content: no picture " + std::string(path) + std::string(EXTENSION));
        return nullptr;
    }
    const std::string key = file->string();
    if (auto it = l.files.find(key); it != l.files.end()) return it->second;
    std::string problem;
    auto texture = ReadPng(key, &problem);
    if (!texture) Log::Warning("content: " + std::string(path) + std::string(EXTENSION) + " " + problem);
    // A null is stored too, so a broken file is neither read nor logged again on later calls.
    l.files.emplace(key, texture);
    return texture;
}

// Pictures that fail to load are left out, so the result can be shorter than the list.
std::vector<std::shared_ptr<Texture2D>> TextureLibrary::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<Texture2D>> out;
    for (const std::string& path : Resources::List(folder, EXTENSION))
        if (auto texture = Load(path)) out.push_back(std::move(texture));
    return out;
}

// Replaces an earlier entry for the path; textures already handed out stay as they were.
void TextureLibrary::Register(std::string path, std::shared_ptr<Texture2D> texture) {
    L().registered[std::move(path)] = std::move(texture);
}

void TextureLibrary::RegisterFileKind() {
    Resources::RegisterFileKind(std::string(EXTENSION), [](const std::filesystem::path& file,
                                                           const std::string& resourcePath, ContentErrors& errors) {
        std::string problem;
        if (!ReadPng(file.string(), &problem)) errors.push_back({resourcePath + std::string(EXTENSION), "", problem});
    });
}

// An empty result means the path can be used. The file is only looked up, not decoded.
std::string TextureLibrary::PathProblem(const std::string& path) {
    if (L().registered.count(path)) return "";
    const std::string quoted = '"' + Log::Printable(path) + '"';
    if (!Resources::IsValidPath(path)) return "expected the resource path of a picture inside the content folder, found " + quoted;
    if (!Resources::FileFor(path, EXTENSION)) return "no picture " + quoted + " (" + std::string(EXTENSION) + ") in the content folder";
    return "";
}

// Textures still held elsewhere live on; the next Load of their path reads a new one.
void TextureLibrary::Clear() {
    Library& l = L();
    l.files.clear();
    l.registered.clear();
    l.missingSaid.clear();
}

} // namespace Crashmoor
