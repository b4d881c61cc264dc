/*
 * Passes splashes to the derived class's i_Play, directly from Play or later from Update through a
 * ring buffer. Play and Enqueue add at the tail, Update takes from _first, and _splashQueued
 * mirrors whether _queued is above zero.
 */
#include "hud/AnimatedSplash.h"

#include "session/GameManager.h"

namespace Crashmoor {

namespace {
// Room for the longest splash texts (copies of a string do not keep its room: each slot
// reserves its own).
void MakeRoom(SplashInfo& s) {
    s.MainLabel.reserve(48);
    s.PointsLabel.reserve(24);
}
void MakeRoom(std::vector<SplashInfo>& ring, size_t size) {
    ring.resize(size);
    for (SplashInfo& s : ring) MakeRoom(s);
}
} // namespace

void AnimatedSplash::Start() {
    // Play may have queued splashes before Start; a ring that already exists is kept.
    if (_splashesQueue.empty()) MakeRoom(_splashesQueue, RING_SIZE);
    MakeRoom(_next);
    Ref<GameManager> manager = GameManager::Current();
    if (!manager) return;
    _sessionStarted = manager->SessionStarted();
    if (!_sessionStarted) _startSubscription = manager->OnSessionStartEvent.Subscribe([this] { _sessionStarted = true; });
    _endSubscription = manager->OnSessionEndEvent.Subscribe([this] { OnSessionEnd(); });
}

void AnimatedSplash::Play(const SplashInfo& splash) {
    if (CanShowSplash()) {
        i_Play(splash);
        return;
    }
    Enqueue(splash);
    _splashQueued = true;
}

void AnimatedSplash::Enqueue(const SplashInfo& splash) {
    if (_splashesQueue.empty()) MakeRoom(_splashesQueue, RING_SIZE);
    if (_queued == _splashesQueue.size()) {
        // Full: unroll the ring into a bigger one.
        std::vector<SplashInfo> bigger;
        MakeRoom(bigger, _splashesQueue.size() * 2);
        // Copying starts at _first, so the oldest splash lands in slot 0 and the order survives
        // the move.
        for (size_t i = 0; i < _queued; ++i) {
            const SplashInfo& from = _splashesQueue[(_first + i) % _splashesQueue.size()];
            bigger[i].MainLabel.assign(from.MainLabel);
            bigger[i].PointsLabel.assign(from.PointsLabel);
        }
        _splashesQueue.swap(bigger);
        _first = 0;
    }
    // The tail wraps: with 8 slots, _first 6 and 3 waiting, the new splash goes to slot 1.
    SplashInfo& slot = _splashesQueue[(_first + _queued) % _splashesQueue.size()];
    slot.MainLabel.assign(splash.MainLabel);
    slot.PointsLabel.assign(splash.PointsLabel);
    ++_queued;
}

void AnimatedSplash::Update() {
    if (!_sessionStarted || !_splashQueued || !CanShowSplash()) return;
    // The texts are copied to _next and the entry removed before i_Play runs, so a Play call made
    // from inside it may reuse the slot or grow the ring without touching the splash being shown.
    const SplashInfo& oldest = _splashesQueue[_first];
    _next.MainLabel.assign(oldest.MainLabel);
    _next.PointsLabel.assign(oldest.PointsLabel);
    _first = (_first + 1) % _splashesQueue.size();
    --_queued;
    _splashQueued = _queued > 0;
    i_Play(_next);
}

void AnimatedSplash::OnSessionEnd() { _sessionStarted = false; }

} // namespace Crashmoor
