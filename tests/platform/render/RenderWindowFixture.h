/*
 * SetUp opens a hidden 640 by 360 window and joins a fresh World's RenderSystem to its device. A
 * test fills the world through AddCameraAndSun and AddMesh, runs a frame with DrawAndCapture, and
 * hands the returned path to Load, which gives back pixels it can measure. The render system draws
 * with the window's device, so TearDown drops the world before the window.
 */
#pragma once
// A small lit scene drawn for real through OpenGL ES in SDL's offscreen window (no display
// server needed). Tests using it skip, saying why, where no OpenGL ES 3.0 context can start.
// Set CRASHMOOR_RENDER_TEST_OUT to a folder to keep the pictures the tests take.

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Crashmoor::Testing {

class RenderWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already set in the environment, so a run can still
        // be pointed at another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = 640;
        options.height = 360;
        options.vsync = false;
        options.visible = false;
        options.programCacheFolder.clear(); // the tests keep nothing in the player's cache
        std::string error;
        window = GameWindow::Open(options, error);
        // Skipping here leaves world and render null. TearDown still runs, and resetting the empty
        // pointers does nothing.
        if (!window) GTEST_SKIP() << "no OpenGL ES window here: " << error;
        world = std::make_unique<World>();
        render = &world->GetOrCreateSystem<RenderSystem>();
        render->Attach(window->Device());
        render->SetDrawableSize(window->DrawableWidth(), window->DrawableHeight());
    }
    void TearDown() override {
        world.reset();
        window.reset();
    }

    GameObject* AddMesh(const char* name, MeshKind kind, const Vector3& size, const Vector3& position, const Color& color) {
        GameObject* o = world->CreateObject(name);
        o->GetTransform().SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        MeshShape s;
        s.kind = kind;
        s.size = size;
        r->SetShape(s);
        r->SetColor(color);
        return o;
    }
    void AddCameraAndSun(const Vector3& eye, const Vector3& target) {
        GameObject* cam = world->CreateObject("Camera");
        cam->GetTransform().SetPosition(eye);
        cam->GetTransform().SetRotation(LookRotation(target - eye));
        camera = cam->AddComponent<Camera>();
        GameObject* sun = world->CreateObject("Sun");
        sun->GetTransform().SetRotation(LookRotation(Vector3(0.5f, -0.8f, 0.35f)));
        sun->AddComponent<Light>();
    }

    // Draws one frame and returns the path of its PNG.
    std::string DrawAndCapture(const std::string& name) {
        world->RunFrame(1.0 / 60.0);
        const char* keep = std::getenv("CRASHMOOR_RENDER_TEST_OUT");
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
        const std::string path = (folder / (name + ".png")).string();
        // The pixels are read before Swap, because the back buffer's contents are undefined once
        // it has been presented.
        EXPECT_TRUE(Screenshot::Capture(window->Device(), window->DrawableWidth(), window->DrawableHeight(), path));
        window->Swap();
        return path;
    }

    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        Vector3 At(int x, int y) const { // y from the top
            // Three bytes a pixel, row after row: (320, 2) in a picture 640 wide starts at (2 *
            // 640 + 320) * 3 = 4800. Nothing checks the bounds, so a test should check the
            // picture's size first.
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            return Vector3(p[0], p[1], p[2]);
        }
        size_t DistinctColours() const {
            std::set<uint32_t> colours;
            // Each pixel is packed into one number, (255, 128, 0) becoming 0xFF8000, so equal
            // colours fall together in the set.
            for (size_t i = 0; i + 2 < rgb.size(); i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
            return colours.size();
        }
    };
    static Picture Load(const std::string& path) {
        Picture p;
        int channels = 0;
        // The final 3 makes stb_image deliver RGB whatever the file holds; channels only receives
        // the file's own count. On failure rgb stays empty.
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
            stbi_image_free(data);
        }
        return p;
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<World> world;
    // Both point to things inside world and must not be used once TearDown has reset it.
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

} // namespace Crashmoor::Testing
