/*
 * Commits pending PlayerPrefs writes at two points, frame end and destruction.
 */
#include "platform/prefs/PreferenceStoreSystem.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Crashmoor {

PreferenceStoreSystem::PreferenceStoreSystem(World&) {}

// Also retries writes that a failed EndFrame commit left pending.
PreferenceStoreSystem::~PreferenceStoreSystem() {
    if (PlayerPrefs::HasPendingWrites()) PlayerPrefs::Commit();
}

void PreferenceStoreSystem::EndFrame() {
    if (PlayerPrefs::HasPendingWrites()) PlayerPrefs::Commit();
}

} // namespace Crashmoor
