#pragma once
// TextureLibrary: pictures by resource path, as Texture2D the game can draw and write to —
// car base, detail and damage maps, flags, UI pictures.
//
// "Textures/CarBase/pearl" is the PNG file content/Textures/CarBase/pearl.png (8-bit grey,
// grey with alpha, RGB or RGBA; all become RGBA, rows flipped so pixel (0, 0) is the
// bottom-left). Each file is read once and its texture shared for the whole run, like every
// other resource: a caller that writes pixels into one (a damage map being reset) writes into
// the shared one on purpose. Code that makes a picture itself (a flag painted from its
// colours) publishes it under a path with Register; a registered texture wins over a file.
// A missing or unreadable file reads as null, with one log line per path, and is not retried.
// LoadAll lists a folder sorted by path, so "the third base map" is the same texture on every
// launch. RegisterFileKind lets the content check (Resources::CheckAll) open every .png.
// Main thread only.

#include "platform/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

class TextureLibrary {
public:
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    static std::vector<std::shared_ptr<Texture2D>> LoadAll(std::string_view folder);
    static void Register(std::string path, std::shared_ptr<Texture2D> texture);
    // Decodes PNG bytes; null when they are not a PNG this reads or either side is over
    // MAX_SIDE (told by its header, before any pixel is decoded).
    static std::shared_ptr<Texture2D> Decode(const unsigned char* bytes, size_t size);
    // Reads a PNG file; null, with the reason in `problem`, when it is not one.
    static std::shared_ptr<Texture2D> ReadPng(const std::string& file, std::string* problem = nullptr);
    static void RegisterFileKind();
    // What is wrong with a texture path authored in content ("" when it names a picture):
    // not a path inside the content folder, or no such picture.
    static std::string PathProblem(const std::string& path);
    // The game's pictures are 128 x 128; a margin for finer ones, and no picture can make
    // the game decode gigabytes.
    static constexpr int MAX_SIDE = 2048;
    static constexpr uintmax_t MAX_FILE_BYTES = 16u << 20;
    // Forgets every texture, read or registered (tests).
    static void Clear();
};

} // namespace Crashmoor
