// Shader programs kept between launches: a later device loads what an earlier one linked,
// and a kept file that is damaged, cut short or refused by the driver is passed over, the
// program built from source and the file written again.
#include "platform/render/GameWindow.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/Shaders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace Crashmoor::Testing {
namespace {

// Each test creates programs on a real device in a hidden window and uses the device's counters of
// compiled and loaded programs to tell whether the kept file was used. The pixel drawn afterwards
// shows that the program works either way. The cache folder belongs to the test and outlives its
// windows, so a second window finds what the first one left. Other tests change the kept file
// between two CreateProgram calls on one device. A driver without program binaries keeps nothing,
// so the tests skip there.
class ProgramCacheWindow : public ::testing::Test {
protected:
    // A window whose device keeps programs in the test's folder.
    std::unique_ptr<GameWindow> Open() {
        // The last argument 0 keeps a driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        options.visible = false;
        options.programCacheFolder = folder.Path();
        std::string error;
        std::unique_ptr<GameWindow> window = GameWindow::Open(options, error);
        // ADD_FAILURE records the failure but does not leave, so a null window is returned and
        // callers must stop on it.
        if (!window) ADD_FAILURE() << "no window: " << error;
        return window;
    }
    // The cast is not checked at run time; it holds only while the window's device is a
    // GlesGraphicsDevice.
    static GlesGraphicsDevice& Device(GameWindow& w) { return static_cast<GlesGraphicsDevice&>(w.Device()); }
    // Draws a red texture through the copy program and reads back the middle pixel.
    static Vector3 DrawRed(GlesGraphicsDevice& device, ProgramHandle program) {
        const uint8_t red[4] = {255, 0, 0, 255};
        const TextureHandle t = device.CreateTexture(TextureDesc{.linearFilter = false}, red);
        PipelineState ps;
        ps.program = program;
        ps.layout = VertexLayout::FullScreen;
        // With culling, depth test and depth writes off, neither the triangle's winding nor old
        // depth values can hide the draw.
        ps.cull = CullMode::None;
        ps.depthTest = false;
        ps.depthWrite = false;
        device.BeginPass(TargetHandle{}, 64, 64, nullptr, false);
        device.ApplyPipeline(ps);
        device.SetUniformInt(device.UniformLocation(program, "uSource"), 0);
        device.BindTexture(0, t);
        // Three vertices make one triangle that covers the whole target.
        device.Draw(DrawCall{.count = 3});
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadPixels(64, 64, rgba));
        device.DestroyTexture(t);
        // Row 32, column 32, four bytes a pixel: (32 * 64 + 32) * 4 = 8320.
        const size_t at = (32 * 64 + 32) * 4;
        // No byte can be -1, so a short read never passes for a colour.
        return rgba.size() > at + 2 ? Vector3(rgba[at], rgba[at + 1], rgba[at + 2]) : Vector3(-1.0f);
    }
    // Gives an empty path if there is no .bin file. With several, the last one listed wins, so
    // call it while only one program is kept.
    std::filesystem::path KeptFile() const {
        std::filesystem::path found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "programs"))
            if (entry.path().extension() == ".bin") found = entry.path();
        return found;
    }

    TempDir folder;
};

TEST_F(ProgramCacheWindow, ALaterLaunchLoadsWhatAnEarlierOneLinked) {
    {
        // The inner block closes the first window and its device before the second opens, as the
        // end of a launch would.
        auto window = Open();
        if (!window) return;
        GlesGraphicsDevice& device = Device(*window);
        if (device.ProgramBinaryFormats() == 0) GTEST_SKIP() << "the driver offers no program binaries";
        const ProgramHandle p = device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT);
        ASSERT_TRUE(p);
        EXPECT_EQ(device.ProgramsCompiled(), 1);
        EXPECT_EQ(device.ProgramsLoaded(), 0);
    }
    auto window = Open();
    ASSERT_TRUE(window);
    GlesGraphicsDevice& device = Device(*window);
    const ProgramHandle p = device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT);
    ASSERT_TRUE(p);
    // The counters belong to a device and start at zero, so the first window's compile does not
    // show here.
    EXPECT_EQ(device.ProgramsLoaded(), 1);
    EXPECT_EQ(device.ProgramsCompiled(), 0);
    EXPECT_EQ(DrawRed(device, p), Vector3(255, 0, 0));
    // Another source is another program: compiled, not mistaken for the kept one.
    EXPECT_TRUE(device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::SHADOW_FRAGMENT));
    EXPECT_EQ(device.ProgramsCompiled(), 1);
}

TEST_F(ProgramCacheWindow, ABadKeptFileIsPassedOverAndWrittenAgain) {
    auto window = Open();
    if (!window) return;
    GlesGraphicsDevice& device = Device(*window);
    if (device.ProgramBinaryFormats() == 0) GTEST_SKIP() << "the driver offers no program binaries";
    ASSERT_TRUE(device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT));
    const std::filesystem::path file = KeptFile();
    ASSERT_FALSE(file.empty());
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(good.size(), 64u);
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // XOR with a value other than zero always changes the byte, and the length stays the same, so
    // the size alone cannot give this damage away.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    const Damage damages[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a byte changed", flipped},
        {"not ours", std::string(good.size(), 'x')},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the device reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
        // The device stays the same for all rows, so the counts are compared with their values
        // just before each call.
        const int compiled = device.ProgramsCompiled();
        const ProgramHandle p = device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT);
        ASSERT_TRUE(p);
        EXPECT_EQ(device.ProgramsCompiled(), compiled + 1);
        EXPECT_EQ(DrawRed(device, p), Vector3(255, 0, 0));
        // Written again: the next one loads.
        const int loaded = device.ProgramsLoaded();
        EXPECT_TRUE(device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT));
        // A load here shows two things: the compile above rewrote the file, and a repeated
        // CreateProgram goes back to the file.
        EXPECT_EQ(device.ProgramsLoaded(), loaded + 1);
    }
}

// A file whose header and checksum are right but whose binary the driver does not take (a
// driver updated without a new version string): compiled, drawn right, replaced.
TEST_F(ProgramCacheWindow, ABinaryTheDriverRefusesIsReplaced) {
    auto window = Open();
    if (!window) return;
    GlesGraphicsDevice& device = Device(*window);
    if (device.ProgramBinaryFormats() == 0) GTEST_SKIP() << "the driver offers no program binaries";
    ASSERT_TRUE(device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT));
    const std::filesystem::path file = KeptFile();
    ASSERT_FALSE(file.empty());
    // The file's name without its extension is the cache key in hexadecimal.
    const uint64_t key = std::stoull(file.stem().string(), nullptr, 16);
    const ProgramCache cache(folder.Path());
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    ASSERT_TRUE(cache.Load(key, format, binary));
    // The size and format stay right and only the content turns to nonsense; at i = 37 the product
    // 259 is cut to 3.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<uint8_t>(i * 7);
    // Store writes a matching header and checksum around the nonsense, so the cache accepts the
    // file and only the driver can turn it down.
    ASSERT_TRUE(cache.Store(key, format, binary));
    const int compiled = device.ProgramsCompiled();
    const ProgramHandle p = device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT);
    ASSERT_TRUE(p);
    EXPECT_EQ(device.ProgramsCompiled(), compiled + 1);
    EXPECT_EQ(DrawRed(device, p), Vector3(255, 0, 0));
    std::vector<uint8_t> kept;
    ASSERT_TRUE(cache.Load(key, format, kept));
    // Checks only that the nonsense is gone. It is not compared with the first binary, since a
    // driver need not produce the same bytes twice.
    EXPECT_NE(kept, binary);
}

} // namespace
} // namespace Crashmoor::Testing
