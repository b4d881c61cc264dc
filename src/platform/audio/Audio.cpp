/*
 * Keeps the one backend and its generation counter in a function-local static built on first use.
 * Opening a device, failing to open one and closing all end in SetBackend, which does the swap and
 * the counting.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Log.h"

namespace Crashmoor {

namespace {
struct State {
    std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
    uint32_t generation = 1;
};
State& S() {
    static State state;
    return state;
}
} // namespace

IAudioBackend& Audio::Backend() { return *S().backend; }

uint32_t Audio::Generation() { return S().generation; }

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    State& s = S();
    s.backend.reset(); // the old device closes before a new one opens
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++s.generation;
}

bool Audio::OpenDevice() {
    std::string problem;
    auto device = OpenAlBackend::OpenDefaultDevice(problem);
    if (!device) {
        Log::Warning("no audio device (" + problem + "): the game runs silent");
        // A failed open also replaces whatever backend was in place, so the generation rises here
        // too.
        SetBackend(nullptr);
        return false;
    }
    Log::Info(std::string("sound output: ") + device->DeviceName());
    SetBackend(std::move(device));
    return true;
}

} // namespace Crashmoor
