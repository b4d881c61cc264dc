#pragma once
// Texture2D: an RGBA image the game can write pixel by pixel (paint patterns, damage maps).
//
// The pixels live on the CPU; SetPixel and SetPixels change them there and Apply marks the
// texture for upload, which the renderer does before the next frame it draws (a texture that
// is never drawn is never uploaded, so headless runs cost nothing). Pixel (0, 0) is the
// bottom-left corner; colours are [0, 1] per channel, stored as 8 bits. Reads and writes
// outside the image are ignored (reads give transparent black). Shared by std::shared_ptr:
// materials hold textures, the renderer keeps only the GPU copy keyed by Id().

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Crashmoor {

class Texture2D {
public:
    Texture2D(int width, int height, const Color& fill = Color(1.0f));

    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Fills the rectangle [x, x + w) × [y, y + h) clipped to the image.
    void FillRect(int x, int y, int w, int h, const Color& color);
    void Fill(const Color& color) { FillRect(0, 0, _width, _height, color); }
    void Apply() { ++_version; }

    const std::vector<uint8_t>& Rgba() const { return _rgba; }
    std::vector<uint8_t>& MutableRgba() { return _rgba; }
    // Changes with every Apply; the renderer re-uploads when it differs from its copy.
    uint64_t Version() const { return _version; }
    uint64_t Id() const { return _id; }
    bool Linear() const { return _linear; }
    void SetLinear(bool linear) { _linear = linear; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _rgba;
    uint64_t _version = 1;
    uint64_t _id;
    bool _linear = true;
};

// 0xAABBGGRR, the byte order of an RGBA8 vertex colour.
uint32_t PackColor(const Color& c);

} // namespace Crashmoor
