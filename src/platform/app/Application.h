#pragma once
// Application: the process-wide services the game asks of its host — quitting, the frame
// rate, where the saves live, the player's language, a device identifier, the network.
//
// Quitting, in order: something asks (Quit(), the window's close button through the SDL
// input backend, SIGINT/SIGTERM once InstallSignalHandlers ran); the main loop sees
// QuitRequested(), stops running frames and calls NotifyQuitting(), which raises Quitting()
// exactly once (the session container marks "the application is closing" on it, so objects
// destroyed during shutdown do not save or report as if a fight ended); then the worlds are
// torn down. Quit() itself changes nothing else: the current frame finishes normally.
//
// Everything is static and main-thread only, except that a signal may set the quit request
// at any time (an async-signal-safe flag). Lookups that touch the system (save directory,
// device identifier) run once and are cached; overrides exist for tests. The pieces live in
// their own files: SaveDirectory.h, SystemLanguage.h, DeviceIdentifier.h,
// NetworkReachability.h, Clipboard.h, Random.h.

#include "platform/app/NetworkReachability.h"
#include "platform/app/SystemLanguage.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Crashmoor {

class Application {
public:
    // Quitting.
    static void Quit();
    static bool QuitRequested();
    static Event<>& Quitting();
    // Raises Quitting() the first time it is called; later calls do nothing.
    static void NotifyQuitting();
    static bool HasNotifiedQuitting();
    // Forgets a quit request and a notification (tests; a launcher running several sessions).
    static void ResetQuit();
    // SIGINT and SIGTERM request a quit instead of killing the game, so the saves are flushed.
    static void InstallSignalHandlers();
    // Puts back the handlers that were there before InstallSignalHandlers.
    static void RestoreSignalHandlers();

    // True while the main loop runs frames; the loop sets it.
    static bool IsPlaying();
    static void SetPlaying(bool playing);

    // Frames per second the loop paces to (-1: as fast as the platform allows); this is
    // the running world's clock setting (Time::TargetFrameRate).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Whether more than one touch is reported (false: only the first finger; see Input.h).
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The folder the saves, the log and the device id live in, created on first use. See
    // SaveDirectory.h for the order in which it is chosen. SetSaveDirectory (--save-dir)
    // wins over everything and makes the next call resolve again.
    static const std::filesystem::path& SaveDirectory();
    static void SetSaveDirectory(const std::filesystem::path& directory);
    // Sends the log to crashmoor.log in the save directory as well.
    static void OpenLogFile();

    // The player's language: SDL's preferred locales while SDL runs, else the environment
    // (see SystemLanguage.h). The override (tests, a --language switch) wins when set.
    static Crashmoor::SystemLanguage SystemLanguage();
    static void SetSystemLanguageOverride(std::optional<Crashmoor::SystemLanguage> language);

    // 40 lowercase hex characters, the same on every launch on this device, never the raw
    // machine id (see DeviceIdentifier.h). Computed once.
    static const std::string& DeviceUniqueIdentifier();

    // From the OS network state, no traffic sent (see NetworkReachability.h). The override
    // (tests, the game's offline checks) wins when set.
    static NetworkReachability InternetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

} // namespace Crashmoor
