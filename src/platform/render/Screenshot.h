#pragma once
// Screenshot: PNG files of what the window shows.
//
// Read the back buffer after the frame is drawn and before it is swapped (the front buffer
// is undefined after a swap on many drivers). Pixels come bottom row first, as OpenGL reads
// them; the PNG is written top row first. Errors (no pixels, a folder that cannot be written)
// return false with a log line.

#include <cstdint>
#include <string>
#include <vector>

namespace Crashmoor {

class GraphicsDevice;

class Screenshot {
public:
    static bool Capture(GraphicsDevice& device, int width, int height, const std::string& path);
    // `rgba`: width × height × 4 bytes, bottom row first.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

} // namespace Crashmoor
