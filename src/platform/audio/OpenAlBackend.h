#pragma once
// OpenAlBackend: sound output through OpenAL Soft.
//
// Depends on OpenAL Soft (1.19 or later). Each voice is one OpenAL source, relative to the
// listener, with OpenAL's own distance model switched off: gains and directions arrive
// already computed by the engine, so every backend sounds the same. A clip is uploaded into
// one OpenAL buffer the first time it plays and kept until the backend closes. OpenAL mixes
// on its own thread; every call here is made from the main thread.
// Cannot: stream long files (clips are held whole), apply effects or HRTF.

#include "platform/audio/IAudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace Crashmoor {

class OpenAlBackend : public IAudioBackend {
public:
    // The default output device, or null with the reason in `problem`.
    static std::unique_ptr<OpenAlBackend> OpenDefaultDevice(std::string& problem);

    ~OpenAlBackend() override;
    const char* Name() const override { return "OpenAL"; }
    const std::string& DeviceName() const { return _deviceName; }

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Start(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void Update(int voice, const VoiceParams& params) override;

    // Whether OpenAL itself still plays the voice (tests).
    bool VoicePlaying(int voice) const;

protected:
    // Takes ownership of an open device and its context, and makes the context current.
    OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string deviceName);
    ALCdevice* Device() const { return _device; }

private:
    unsigned BufferFor(const AudioClip& clip);
    void Apply(unsigned source, const VoiceParams& params);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::string _deviceName;
    std::vector<unsigned> _sources; // by voice; 0 once destroyed
    std::vector<int> _freeVoices;
    std::unordered_map<uint64_t, unsigned> _buffers; // by clip id
};

} // namespace Crashmoor
