// Registers the game's component and data-asset types with the engine.
namespace Crashmoor {
void RegisterGameTypes() {}
} // namespace Crashmoor
