#pragma once
// ISessionObject: something that acts only while the fight is running (cars, boosters, the
// scoreboard, the round timer, HUD widgets).
//
// An implementer subscribes to GameManager::Current() when it is created or first runs
// (GameManager::Subscribe, which returns a token it keeps as a member, so the handlers end
// with it) and copies GameManager::SessionStarted() into its own started flag at that
// moment: a subscriber that joins after the start behaves as started without ever seeing
// OnSessionStart. Both calls come from GameManager::ChangeGameState, synchronously, in
// subscription order.

namespace Crashmoor {

class ISessionObject {
public:
    virtual ~ISessionObject() = default;
    // The state entered Game.
    virtual void OnSessionStart() = 0;
    // The state left Game.
    virtual void OnSessionEnd() = 0;
};

} // namespace Crashmoor
