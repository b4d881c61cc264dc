#pragma once
// HeadlessFights: plays fights of the saved league with no window, one after another, as a
// player who never leaves the game would: the menu scene opens (once; a first launch goes
// straight into a fight), Play starts the fight, the autopilot drives through the player's
// own controls, the finish panel's skip button is pressed when it shows and a completed
// league's reward is claimed on its panel, and the menu is back for the next fight — all
// through the windows' own button operations (BetweenFights.h). Each finished fight gives one
// report line (a JSON object) with the league, the arena, how and when it ended, every
// driver's points, kills and deaths in final-ranking order, the scoring hits by kind, the coins
// before and after and the stored standings. The same seed and save give the same lines.
//
// Fight k (1-based) is played with the seed S + k - 1, drawn fresh at its start, so a fight
// can be replayed from its seed and the save it started from.

#include <cstdint>
#include <string>

namespace Crashmoor {

class World;
class ScriptedInput;

class HeadlessFights {
public:
    // A fight that has not ended after this many seconds of game time is stopped (a guard:
    // the round clock ends every fight after 80 s of play).
    static constexpr double MAX_FIGHT_SECONDS = 200.0;
    static constexpr double FRAME_TIME = 1.0 / 60.0;

    HeadlessFights(World& world, ScriptedInput& input) : _world(world), _input(input) {}

    // Plays fight number `fight` and returns its report line (without a newline); empty
    // when the fight could not be played (no session template or no arena).
    std::string PlayFight(int fight, uint64_t seed);

private:
    void RunFrame();

    World& _world;
    ScriptedInput& _input;
};

} // namespace Crashmoor
