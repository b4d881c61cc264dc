#pragma once
// TextureLibrary: textures by resource path, for the UI's images (flags, car pictures,
// sprite sheets) and anything else that shows a picture rather than a colour.
//
// "Textures/CountryFlags/Norland" is the PNG file content/Textures/CountryFlags/Norland.png,
// read on first request (8-bit RGBA, rows flipped so pixel (0, 0) is the bottom-left) and
// kept for the process. Code that makes a texture itself (a flag painted from its colours, a
// car's picture) publishes it under a path with Register; a registered texture wins over a
// file. A missing or unreadable file reads as null with one log line per path, and is not
// retried. Main thread only.

#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

namespace Crashmoor {

class TextureLibrary {
public:
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    static void Register(std::string path, std::shared_ptr<Texture2D> texture);
    // Reads a PNG file (null when it is not one); the content check uses it too.
    static std::shared_ptr<Texture2D> ReadPng(const std::string& file, std::string* problem = nullptr);
    // Forgets every texture (tests).
    static void Clear();
};

} // namespace Crashmoor
