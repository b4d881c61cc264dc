/*
 * Stores four preference keys for a fight in the given league, calling Saves::ForgetCaches only
 * after all are written.
 */
#include "lab/LabSave.h"

#include "platform/prefs/PlayerPrefs.h"
#include "progress/Saves.h"

namespace Crashmoor {

void LabSave::Prepare(int league) {
    PlayerPrefs::SetInt("FirstLaunch", 1);
    PlayerPrefs::SetInt("FirstReward", 0);
    PlayerPrefs::SetInt(Saves::TUTORIAL_KEY, 1);
    PlayerPrefs::SetInt(Saves::LEAGUE_KEY, league);
    Saves::ForgetCaches();
}

} // namespace Crashmoor
