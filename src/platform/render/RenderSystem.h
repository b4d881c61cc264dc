#pragma once
// RenderSystem: the world system that draws the world in the frame's render phase (after
// the late updates, see World.h), then the screen-space layers over it (the UI, the debug
// overlay).
//
// It draws only once a device is attached (Attach): the window attaches the OpenGL ES
// device, tests attach a NullGraphicsDevice; a headless game run has no RenderSystem at all,
// so it costs nothing there. Screen layers are callbacks run in the order they were added,
// each given the renderer and the drawable size. SetDrawing(false) skips drawing but still
// moves the particles, for runs that want a picture of one late moment only.

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

#include <functional>
#include <memory>
#include <vector>

namespace Crashmoor {

class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world) : _world(world) {}

    void Attach(GraphicsDevice& device);
    // Lets go of the device's objects and of the screen layers (before the device goes).
    void Detach();
    void SetDrawableSize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetDrawing(bool drawing) { _drawing = drawing; }
    bool Drawing() const { return _drawing; }

    using ScreenLayer = std::function<void(Renderer&, int width, int height)>;
    void AddScreenLayer(ScreenLayer layer) { _layers.push_back(std::move(layer)); }

    // Null until a device is attached.
    Renderer* GetRenderer() { return _renderer.get(); }

    void Render() override;

private:
    World& _world;
    std::unique_ptr<Renderer> _renderer;
    std::vector<ScreenLayer> _layers;
    int _width = 1280;
    int _height = 720;
    bool _drawing = true;
};

} // namespace Crashmoor
