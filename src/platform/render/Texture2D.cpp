/*
 * Keeps an image as rows of four-byte pixels and converts float colours on the way in and out.
 * Writes here do not touch the version, so a batch of edits needs one Apply afterwards to be
 * noticed.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Crashmoor {
namespace {
// Atomic, so textures constructed on different threads still draw different ids.
std::atomic<uint64_t> g_nextId{1};
// Clamping comes first so the cast cannot wrap: 2.0 gives 255, and 0.5 gives 127.5, rounded to
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

uint32_t PackColor(const Color& c) {
    return static_cast<uint32_t>(ToByte(c.r)) | static_cast<uint32_t>(ToByte(c.g)) << 8 |
           static_cast<uint32_t>(ToByte(c.b)) << 16 | static_cast<uint32_t>(ToByte(c.a)) << 24;
}

// Sizes below 1 become 1, so the buffer always holds at least one pixel.
Texture2D::Texture2D(int width, int height, const Color& fill)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _id(g_nextId++) {
    _rgba.resize(static_cast<size_t>(_width) * _height * 4);
    Fill(fill);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_rgba[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color(0.0f);
    const uint8_t* p = &_rgba[(static_cast<size_t>(y) * _width + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::FillRect(int x, int y, int w, int h, const Color& c) {
    // Clipping example: x = -2 with w = 5 fills columns 0 to 2. A rectangle wholly outside leaves
    // an empty range.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) std::copy(px, px + 4, &_rgba[(static_cast<size_t>(yy) * _width + xx) * 4]);
}

} // namespace Crashmoor
