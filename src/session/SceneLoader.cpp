/*
 * Swaps a world's content for a scene template, at once or at the end of a frame. Request leaves a
 * name in the current world's loader system, EndFrame hands that name to LoadNow, and LoadNow
 * records it as the current scene after instantiating it.
 */
#include "session/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

#include <vector>

namespace Crashmoor {

bool SceneLoader::LoadNow(World& world, std::string_view sceneName) {
    const std::string path = std::string(SCENES_FOLDER) + std::string(sceneName);
    auto scene = Resources::LoadTemplate(path);
    if (!scene) {
        Log::Error("no scene at " + path + ", the game stays where it is");
        return false;
    }
    world.MakeCurrent();
    // Destruction hooks may take other roots with them: hold them by reference.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : world.Roots()) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get()) world.DestroyImmediate(object);
    Instantiate(world, *scene, nullptr);
    world.GetOrCreateSystem<SceneLoader>()._current = std::string(sceneName);
    return true;
}

void SceneLoader::Request(std::string_view sceneName) {
    if (World* world = World::Current()) world->GetOrCreateSystem<SceneLoader>()._pending = std::string(sceneName);
}

void SceneLoader::EndFrame() {
    if (!_pending) return;
    // The name is taken out and the request cleared before loading, so a Request made while the
    // new scene is being created survives.
    const std::string name = std::move(*_pending);
    _pending.reset();
    LoadNow(_world, name);
}

} // namespace Crashmoor
