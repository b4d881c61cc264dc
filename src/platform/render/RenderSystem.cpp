/*
 * Runs the renderer once a frame while a device is attached, then the screen layers over the
 * picture.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/render/ParticleSystem.h"

namespace Crashmoor {

void RenderSystem::Attach(GraphicsDevice& device) { _renderer = std::make_unique<Renderer>(device); }

void RenderSystem::Detach() {
    _renderer.reset();
    _layers.clear();
}

void RenderSystem::SetDrawableSize(int width, int height) {
    // A minimized window may report 0; sizes stay at least 1.
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    Camera::SetScreenSize(_width, _height);
}

void RenderSystem::Render() {
    if (!_renderer) return;
    // DrawWorld normally steps the particles; this path does it instead, limited to this world's,
    // so they are not stepped twice.
    if (!_drawing) {
        for (ParticleSystem* ps : LiveList<ParticleSystem>::Items())
            if (&ps->GetWorld() == &_world) ps->Simulate(Time::DeltaTime());
        return;
    }
    _renderer->BeginFrame();
    _renderer->DrawWorld(_world, _width, _height, Time::DeltaTime());
    for (const ScreenLayer& layer : _layers) layer(*_renderer, _width, _height);
}

} // namespace Crashmoor
