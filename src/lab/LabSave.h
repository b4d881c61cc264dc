#pragma once
// LabSave: the fresh save each balance-lab fight starts from — a player who has just finished
// the tutorial and stands at the first round of league L with the default car, no coins, no
// upgrades and the one-time doubled first reward already spent (so every fight pays what a
// regular fight pays). Written into the preference store in use.

namespace Crashmoor {

struct LabSave {
    static void Prepare(int league);
};

} // namespace Crashmoor
