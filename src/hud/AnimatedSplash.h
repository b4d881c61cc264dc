#pragma once
// AnimatedSplash: the base of the fight's big hit texts. It shows a splash at once when the
// animation can take it, otherwise keeps it in a first-in first-out queue; while a session
// runs, each frame starts at most one queued splash as soon as the animation is free. The
// queue survives the session end but is drained only while a session runs, so splashes
// reported before the first press wait for it.
//
// Derived splashes say when they can take a new one (CanShowSplash) and how to start it
// (i_Play). Their Start and Update call the base's first. The queue is a ring of splashes
// whose texts keep their storage, so queueing hits mid-fight allocates nothing (it grows,
// once, when more than RING_SIZE wait).

#include "hud/SplashInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace Crashmoor {

class AnimatedSplash : public Component {
public:
    // Shows `splash` now when the animation can take it, else queues it.
    void Play(const SplashInfo& splash);
    static constexpr size_t RING_SIZE = 8;
    size_t QueuedCount() const { return _queued; }
    bool SessionStarted() const { return _sessionStarted; }

    void Start() override;
    void Update() override;
    virtual void OnSessionEnd();

protected:
    virtual bool CanShowSplash() const = 0;
    virtual void i_Play(const SplashInfo& splash) = 0;

private:
    void Enqueue(const SplashInfo& splash);

    std::vector<SplashInfo> _splashesQueue; // a ring: _queued entries from _first
    size_t _first = 0;
    size_t _queued = 0;
    SplashInfo _next;
    bool _splashQueued = false;
    bool _sessionStarted = false;
    Subscription _startSubscription;
    Subscription _endSubscription;
};

} // namespace Crashmoor
