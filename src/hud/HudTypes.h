#pragma once

namespace Crashmoor {

// Registers the fight HUD's components and assets (announcer, splashes, markers, widgets, flags).
void RegisterHudTypes();

} // namespace Crashmoor
