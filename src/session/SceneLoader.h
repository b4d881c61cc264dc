#pragma once
// SceneLoader: the game's scenes and the move between them.
//
// A scene is a template under "Scenes/" named after the scene: "Scenes/Menu_immediateStart"
// (the menu, with its backdrop arena, from which fights are started) and "Scenes/Main" (a
// game scene that starts a fight at once). Loading a scene destroys every root object of the
// world (the fight, the session container, the scoreboard, the sound service: each is made
// again on demand) and instantiates the scene's template as the only root.
//
// LoadNow does it at once and is for code outside the frame (the launcher, tests). Request is
// what game code calls (GameManager::ChangeScene): the change waits for the end of the frame
// that asked for it, so the component asking is never destroyed under its own feet. A second
// request in the same frame replaces the first. Main thread only.

#include "platform/core/World.h"

#include <optional>
#include <string>
#include <string_view>

namespace Crashmoor {

class SceneLoader : public WorldSystem {
public:
    static constexpr std::string_view SCENES_FOLDER = "Scenes/";

    explicit SceneLoader(World& world) : _world(world) {}

    // Replaces the world's content by the scene; false (and a log line) when there is no
    // such scene, in which case the world is left as it was.
    static bool LoadNow(World& world, std::string_view sceneName);
    // Asks for the scene to be loaded at the end of the current frame of the current world.
    static void Request(std::string_view sceneName);
    // The name of the scene loaded last in this world ("" before any).
    const std::string& CurrentScene() const { return _current; }
    const std::optional<std::string>& Pending() const { return _pending; }

    void EndFrame() override;

private:
    World& _world;
    std::string _current;
    std::optional<std::string> _pending;
};

} // namespace Crashmoor
