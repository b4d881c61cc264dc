#pragma once
// AntiStuckSystem: frees cars that stay jammed together. One lives on the session object
// ("Main/GameSessionObject") and publishes itself as Current() on creation.
//
// Every car model carries an AntiStuckComponent, which reports when its car starts and stops
// touching another car. The system keeps one record (CarsStucked) per touching pair, in the
// order the pairs met; (A, B) and (B, A) are one pair. Each frame it adds the frame time to
// every record, and a pair that has touched for UNSTUCK_TIME seconds is pushed apart once and
// forgotten: the cars must part and meet again (a new contact) to be timed again. A pair also
// leaves when the cars part, and when either car is killed (without a push).
//
// A record owns its two kill subscriptions, so a record that is never stored (the pair is
// already known) or is dropped leaves no handler behind. Records hold the cars as Refs: a car
// destroyed by other means reads as gone and its pair is dropped unpushed at the next frame.
// Records are kept for reuse (enough for every pair of a full fight is made up front), so the
// fight's frames allocate nothing for them.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class CarController;

class AntiStuckSystem : public Component {
public:
    static constexpr float UNSTUCK_TIME = 3.0f; // seconds of contact before the push
    static constexpr size_t RECORDS_MADE_AHEAD = 32;  // every pair of eight cars is 28

    // One pair of touching cars.
    class CarsStucked {
    public:
        explicit CarsStucked(AntiStuckSystem& owner) : _owner(owner) {}
        CarsStucked(const CarsStucked&) = delete;
        CarsStucked& operator=(const CarsStucked&) = delete;

        // Both cars exist and are these two, in either order.
        bool Holds(const CarController* a, const CarController* b) const;
        // The order-free hash of the pair, saved when the record was made.
        size_t Hash() const { return _savedHash; }
        bool CarDestroyed() const { return _carDestroyed; }
        Ref<CarController> CarA() const { return _carA; }
        Ref<CarController> CarB() const { return _carB; }

        // Pushes each car straight away from the other for one physics step, with an
        // acceleration of its own mass in m/s^2 (nothing once a car is destroyed).
        void Unstuck();
        // A car of the pair was killed: the record leaves its system.
        void OnCarDestroyed();

        // Makes the record the pair's: both cars stored, timed from 0, kill handlers added.
        void Begin(CarController& a, CarController& b);
        // Lets go of the cars and the handlers.
        void End();

        float TimeGone = 0.0f; // seconds in contact

    private:
        AntiStuckSystem& _owner;
        Ref<CarController> _carA;
        Ref<CarController> _carB;
        size_t _savedHash = 0;
        bool _carDestroyed = false;
        Subscription _killedA;
        Subscription _killedB;
    };

    static Ref<AntiStuckSystem> Current() { return s_current; }
    static size_t PairHash(const CarController* a, const CarController* b);

    // Starts timing the pair; ignored when either car is missing or dead, when both are the
    // same car, or when the pair is already timed (the running record is kept).
    void AddCarSituation(CarController* a, CarController* b);
    void RemoveCarSituation(const CarController* a, const CarController* b);
    void RemoveCarSituation(const CarsStucked& situation);

    size_t SituationCount() const { return _carsSituations.size(); }
    // The record of the pair, or null.
    const CarsStucked* FindSituation(const CarController* a, const CarController* b) const;
    // Pairs pushed apart since the fight began.
    int UnstuckCount() const { return _unstuckCount; }
    // Cars put back on their wheels by their CarRecovery since the fight began.
    int RecoveryCount() const { return _recoveryCount; }
    void CountRecovery() { ++_recoveryCount; }

    void Awake() override;
    void Update() override;

    static void Describe(Fields<AntiStuckSystem>& f);

private:
    std::vector<CarsStucked*> _carsSituations; // in the order the pairs met
    std::vector<CarsStucked*> _due;            // scratch for one frame
    std::vector<CarsStucked*> _free;           // records out of use
    std::vector<std::unique_ptr<CarsStucked>> _records; // all of them
    int _unstuckCount = 0;
    int _recoveryCount = 0;

    static inline Ref<AntiStuckSystem> s_current;
};

} // namespace Crashmoor
