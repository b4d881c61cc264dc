#pragma once
// DevTools: the switch for the developer tools (--dev-tools on the command line), off in a
// normal run. Every TEST_ component and the device identifier display does nothing while it
// is off: it switches itself off when it first wakes (and hides the panel or button it sits
// on), so a tool left in a scene or template never shows or acts in a player's game.
//
// BuildPanel makes the on-screen developer panel (end the round, prepare ads, the ad-keys
// button, the driving-parameters window, the device identifier); the launcher builds it when
// the switch is on. Main thread only.

namespace Crashmoor {

class Component;
class GameObject;
class World;

class DevTools {
public:
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool enabled) { s_enabled = enabled; }

    // Switches `tool` off, and hides its own object when `hideObject`, unless the tools are on.
    // Returns whether the tools are on.
    static bool AllowOrSwitchOff(Component& tool, bool hideObject);

    static GameObject* BuildPanel(World& world);

private:
    static inline bool s_enabled = false;
};

} // namespace Crashmoor
