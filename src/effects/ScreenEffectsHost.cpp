/*
 * Adds and removes full-screen passes, with the caller's `attached` flag as the record of
 * membership. Attach can therefore run every frame without adding a pass twice.
 */
#include "effects/ScreenEffectsHost.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace Crashmoor {

bool ScreenEffectsHost::Attach(World& world, const std::shared_ptr<FullScreenPass>& pass, bool& attached) {
    if (attached || !pass) return attached;
    RenderSystem* render = world.GetSystem<RenderSystem>();
    Renderer* renderer = render ? render->GetRenderer() : nullptr;
    if (!renderer) return false;
    renderer->AddPass(pass);
    attached = true;
    return true;
}

void ScreenEffectsHost::Detach(World& world, const std::shared_ptr<FullScreenPass>& pass, bool& attached) {
    if (!attached) return;
    // Cleared before the renderer is looked up, so the caller counts as detached even if the
    // renderer has gone first.
    attached = false;
    RenderSystem* render = world.GetSystem<RenderSystem>();
    if (Renderer* renderer = render ? render->GetRenderer() : nullptr) renderer->RemovePass(pass);
}

} // namespace Crashmoor
