#pragma once
// Audio: the process-wide sound output, shared by every world.
//
// The backend starts as the null one (silence, as headless runs want). The game opens the
// default device with OpenDevice when it has a window; with no device (no sound card, no
// server) it logs one line and stays silent, and everything else runs the same. Tests put a
// LoopbackAudioBackend in with SetBackend and render what played. Replacing the backend
// drops its voices: sources notice by the changed Generation and take new ones when they
// next play. Main thread only.

#include "platform/audio/IAudioBackend.h"

#include <cstdint>
#include <memory>

namespace Crashmoor {

class Audio {
public:
    static IAudioBackend& Backend();
    // Changes whenever the backend is replaced.
    static uint32_t Generation();
    // Null puts the null backend back.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // OpenAL Soft on the default output device; false (and silence) when there is none.
    static bool OpenDevice();
    static void Close() { SetBackend(nullptr); }
};

} // namespace Crashmoor
