#pragma once
// PlayerHitsAccumulator: gathers the player's scoring hits on one opponent into a single
// result, so that a burst of contacts is announced (and refills nitro) once.
//
// Each opponent hit gets an entry that expires RELEASE_TIME (0.25 s) after its first hit,
// and every further hit on it pushes the expiry back by another 0.25 s. The scoreboard
// advances the accumulator every frame with the frame time, but it looks at its entries only
// every UPDATE_TIME (0.0625 s) of that time: at each look, every entry whose expiry has come
// (game clock, scaled seconds) raises PlayerHitEvent with its result and is dropped. A result
// carries the summed damage, the kind ranked highest among the hits (a later hit of the same
// kind replaces the score) with that hit's score, and an announcement made for the summed
// damage as a share of the opponent's maximum health.

#include "damage/CarCollision.h"
#include "damage/CarCollisionResult.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

class CarController;

class PlayerHitsAccumulator {
public:
    static constexpr float RELEASE_TIME = 0.25f;  // seconds
    static constexpr float UPDATE_TIME = 0.0625f; // seconds

    // One opponent the player is hitting.
    class RegisteredCarCollision {
    public:
        RegisteredCarCollision(Ref<CarController> receiver, float receiverMaxHp, double expireTime)
            : Receiver(receiver), _expireTime(expireTime), _receiverMaxHp(receiverMaxHp) {}

        // A further hit: added, and the entry lives RELEASE_TIME longer.
        void AddCollisionMoment(const CarCollisionResult& result);
        void AddHit(const CarCollisionResult& result);
        CarCollisionResult Result() const;
        double ExpireTime() const { return _expireTime; }
        int HitsCount() const { return _hitsCount; }

        Ref<CarController> Receiver;
        int Score = 0;

    private:
        double _expireTime;
        float _receiverMaxHp;
        int _hitsCount = 0;
        int _damage = 0;
        RuckleCollisionType _bestHit = RuckleCollisionType::SimpleHit;
    };

    PlayerHitsAccumulator() {
        _receiversList.reserve(8);
        _released.reserve(8);
    }

    // A scoring hit of the player (the details' receiver is the opponent).
    void RegisterCollision(CarCollision::CarCollisionDetails& details);
    // The same, with the opponent and its maximum health given.
    void RegisterCollision(Ref<CarController> receiver, float receiverMaxHp, const CarCollisionResult& result);
    void Update(float deltaTime);

    size_t PendingCount() const { return _receiversList.size(); }

    Event<const CarCollisionResult&> PlayerHitEvent;

private:
    std::vector<RegisteredCarCollision> _receiversList; // in the order first hit
    std::vector<CarCollisionResult> _released;          // scratch of one look
    bool _collisionsListClear = true;
    float _timer = RELEASE_TIME;
};

} // namespace Crashmoor
