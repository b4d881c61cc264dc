// Fuzz target: one content file, loaded the way the game loads it (a data asset when it has a
// "type", otherwise a template, which is then instantiated). It sits in a copy of the shipped
// content folder, so its references to real assets and templates resolve.
#include "FuzzTarget.h"

#include "launcher/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Crashmoor;
namespace fs = std::filesystem;

namespace {
fs::path g_input;
fs::path g_root;

void RemoveRoot() {
    std::error_code ec;
    if (!g_root.empty()) fs::remove_all(g_root, ec);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    RegisterGameTypes();
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    g_root = base / ("crashmoor-fuzz-content-" + std::to_string(getpid()));
    fs::remove_all(g_root, ec);
    fs::copy(CRASHMOOR_SOURCE_CONTENT, g_root, fs::copy_options::recursive, ec);
    fs::create_directories(g_root / "Fuzz", ec);
    g_input = g_root / "Fuzz" / "Input.json";
    Resources::SetRoot(g_root);
    std::atexit(RemoveRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Resources::ClearCache();
    if (auto tpl = Resources::LoadTemplate("Fuzz/Input")) {
        // A fresh world that is never run: building the tree runs the creation hooks only.
        World world;
        Instantiate(world, *tpl, nullptr);
    } else {
        Resources::LoadAsset("Fuzz/Input");
    }
    return 0;
}
