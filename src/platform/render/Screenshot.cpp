/*
 * Writes the window's pixels to a PNG file: Capture reads them from the device and hands them to
 * WritePng, which also serves callers with a picture of their own. Either step logs its own
 * failure and returns false.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"

#include <stb_image_write.h>

#include <filesystem>

namespace Crashmoor {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast makes the whole product size_t, so 40000 x 20000 x 4 does not overflow an int. A
    // longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("screenshot: no picture to write to " + path);
        return false;
    }
    // A folder that cannot be made does not throw; the write below then fails and is logged.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Opaque: the window's alpha says nothing a picture viewer should show.
    std::vector<uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<ptrdiff_t>(width) * height * 4);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // The flip flag is global to stb, so it is put back to 0 for other writers.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) Log::Error("screenshot: cannot write " + path);
    return ok != 0;
}

bool Screenshot::Capture(GraphicsDevice& device, int width, int height, const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!device.ReadPixels(width, height, rgba)) {
        Log::Error("screenshot: the window's pixels cannot be read");
        return false;
    }
    return WritePng(path, width, height, rgba);
}

} // namespace Crashmoor
