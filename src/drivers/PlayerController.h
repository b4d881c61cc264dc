#pragma once
// PlayerController: the player's driver, on "Main/PLAYER". Its car type, paint and driving
// fractions come from saved progress; it respawns after the game settings' player delay,
// rebuilding the car before announcing it; a death that no opponent caused pays the suicide
// reward. Current() is the one player driver of the scene (the input module, boosters,
// camera, HUD and bots read it).

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "vehicle/CarBehaviourScript.h"

namespace Crashmoor {

class PlayerController : public CarBehaviourScript {
public:
    static Ref<PlayerController> Current() { return PlayerDriver().As<PlayerController>(); }
    // The car has been built for the first time.
    bool IsReady() const { return _isReady; }

    // A death that no opponent caused has paid the suicide reward (the fight's windows show it).
    Event<> OnSuicideRewardEvent;

    void Awake() override;

protected:
    float RespawnTime() const override;
    CarType DefineCarType() const override;
    void OnKilled() override;
    Routine RespawnRoutine() override;

private:
    bool _isReady = false;
};

} // namespace Crashmoor
