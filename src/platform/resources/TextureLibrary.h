#pragma once
// TextureLibrary: images from the content folder by resource path ("Textures/CarBase/pearl"
// is content/Textures/CarBase/pearl.png), as Texture2D the game can draw and write to.
//
// PNG files only (8-bit grey, grey with alpha, RGB or RGBA; all become RGBA). Each path is
// read once and the texture is shared for the whole run, like every other resource: a
// caller that wants to write pixels into a texture (a damage map being reset) writes into
// the shared one on purpose. A missing file reads as null, quietly; a file that is not a
// readable PNG reads as null with one log line. LoadAll lists a folder sorted by path, so
// "the third base map" is the same texture on every launch. The content check
// (Resources::CheckAll) opens every .png once RegisterFileKind has run. Main thread only.

#include "platform/render/Texture2D.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Crashmoor {

class TextureLibrary {
public:
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    static std::vector<std::shared_ptr<Texture2D>> LoadAll(std::string_view folder);
    // Decodes PNG bytes; null when they are not a PNG this reads.
    static std::shared_ptr<Texture2D> Decode(const unsigned char* bytes, size_t size);
    // Lets the content check open every .png file.
    static void RegisterFileKind();
};

} // namespace Crashmoor
