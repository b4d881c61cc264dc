#pragma once
// GameHudLoader: puts the fight's HUD ("Main/GameHUD": clock, kill counter, health and
// jump bars, speed dial, nitro effects, hit announcer, splashes, driver markers, screen
// effects) under its own object when the fight starts, unless the scene already has one
// (a window manager that brings its own game window). Goes with the fight; once the round
// is over (complete or failed) the HUD is put away, leaving the screen to the result windows.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace Crashmoor {

template <class T>
class Fields;

class GameHudLoader : public Component {
public:
    static constexpr std::string_view GAME_HUD_PATH = "Main/GameHUD";
    static constexpr std::string_view GAME_HUD_NAME = "GameHUD";

    Ref<GameObject> Hud() const { return _hud; }
    // Off: fights come without their HUD (to measure what it costs).
    static void SetEnabled(bool enabled) { s_enabled = enabled; }

    void Awake() override;
    void Start() override;
    static void Describe(Fields<GameHudLoader>&) {}

private:
    Ref<GameObject> _hud;
    Subscription _stateSubscription;
    static inline bool s_enabled = true;
};

} // namespace Crashmoor
